#!/usr/bin/env bash
# Checks that the program reads and writes the settings store through the one
# table of keys (platform/settings/SettingsKeys.h), so that a key's section,
# spelling and default are written down once: no settings call names its
# section with a text of its own, and only the table spells the application
# name. Tests and benchmarks are left out: they spell the stored names to
# check them, or store made-up keys.
# check-settings-keys.sh [source root, default: this checkout]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

table=platform/settings/SettingsKeys.h
mapfile -t files < <(find platform utility controls console tools -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)

perl -e '
  my $table = shift;
  my $bad = 0;
  my $call = qr/\b(?:GetSetting|SaveSetting|DeleteSetting|GetAllSettings)\s*\(\s*"/;
  my $store = qr/\b(?:store|m_store|settings\(\)|m_settings)\s*(?:\.|->)\s*(?:get|value|save|saveAll|removeKey|removeSection|entries)\s*\(\s*"/;
  for my $f (@ARGV) {
    open(my $in, "<", $f) or die "$f: $!";
    local $/;
    my $text = <$in>;
    while ($text =~ /$call|$store/g) {
      my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
      print "$f:$line: a settings call names its section in a text of its own: take the key from $table\n";
      $bad = 1;
    }
    next if $f eq $table;
    while ($text =~ /"Pultora 2\.0"/g) {
      my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
      print "$f:$line: the application name is spelled here: take setting::AppName from $table\n";
      $bad = 1;
    }
  }
  exit $bad;
' "$table" "${files[@]}"
