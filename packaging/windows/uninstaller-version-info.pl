#!/usr/bin/perl
# Gives the uninstaller NSIS has just made its own texts in the version information, which NSIS
# copies from the installer: each FROM=TO replaces a value by one no longer, padded with NULs, so
# that every length and offset in the resource stays as it was. Then renews the checksum the
# uninstaller checks itself against when it starts: a CRC-32 of everything after the first 512
# bytes, in the file's last four.
#
# Usage: uninstaller-version-info.pl UNINSTALLER FROM=TO...
use strict;
use warnings;
use Compress::Zlib qw(crc32);

my ($file, @replacements) = @ARGV;
open(my $handle, '+<:raw', $file) or die "$file: $!\n";
my $data = do { local $/; <$handle> };
for my $replacement (@replacements) {
    my ($from, $to) = split(/=/, $replacement, 2);
    die "'$to' is longer than '$from'\n" if length($to) > length($from);
    my $wide_from = pack('v*', unpack('U*', $from)) . "\0\0";
    my $wide_to = pack('v*', unpack('U*', $to)) . "\0\0" x (1 + length($from) - length($to));
    my $count = () = $data =~ /\Q$wide_from\E/g;
    die "$file holds '$from' $count times, not once\n" if $count != 1;
    $data =~ s/\Q$wide_from\E/$wide_to/;
}
substr($data, -4) = pack('V', crc32(substr($data, 512, length($data) - 516)));
seek($handle, 0, 0) or die "$file: $!\n";
print $handle $data or die "$file: $!\n";
close($handle) or die "$file: $!\n";
