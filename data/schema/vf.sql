-- The phone book "vf.adb": one row of Firma per entry. The console opens the
-- file but never creates it, its table or its fields; the build and an
-- installation make an empty one from this script.
--
-- The first ten columns are in the order of an import file's fields.
-- Feld11 is AUTOINCREMENT so a deleted entry's key is never handed out again:
-- a stale key in the result list can then reach no other entry.
-- The searched fields carry NOCASE indexes: name and company prefix searches
-- and the VIP test by office, home and mobile number.
CREATE TABLE Firma (
  Feld0  TEXT,
  Feld1  TEXT,
  feld2  TEXT,
  feld3  TEXT,
  feld4  TEXT,
  feld10 TEXT,
  Feld5  TEXT,
  Feld8  TEXT,
  Feld7  TEXT,
  feld12 TEXT,
  Feld11 INTEGER PRIMARY KEY AUTOINCREMENT,
  VIP    INTEGER DEFAULT 0
);
CREATE INDEX Firma_Feld0 ON Firma (Feld0 COLLATE NOCASE);
CREATE INDEX Firma_Feld1 ON Firma (Feld1 COLLATE NOCASE);
CREATE INDEX Firma_Feld5 ON Firma (Feld5 COLLATE NOCASE);
CREATE INDEX Firma_Feld7 ON Firma (Feld7 COLLATE NOCASE);
CREATE INDEX Firma_Feld8 ON Firma (Feld8 COLLATE NOCASE);
