#pragma once
// A page with the picture button in every picture position and size rule and
// in each of its looks (hover, pressed, raised, edged, focused, disabled),
// created by ProgID the way the console's windows create it.
class ComRegistry;
class QWidget;

// The page, or a page with a line of explanation when the library cannot be
// created from the registry's folder. The registry must outlive the page.
QWidget* makeKuvButtonGalleryPage(ComRegistry* registry, QWidget* parent = nullptr);
