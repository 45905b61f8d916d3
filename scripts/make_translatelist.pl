#!/usr/bin/perl
# Writes assets/resources/translatelist.xls, the translation workbook the game copies into
# the data folder on first use: a legacy binary workbook (BIFF8) with one sheet per language
# the flag list offers (languageManager.languages in assets/config/main_scene.json), each
# with the header row ID, STRING, SOUND and a row per element name ("ELEMENT" + rank) from
# that language's dictionary, assets/localization/<CODE>.json.
#
# Run it from anywhere after changing the offered languages or the element names:
#   perl scripts/make_translatelist.pl
# It needs Spreadsheet::WriteExcel (Debian: libspreadsheet-writeexcel-perl).
use strict;
use warnings;
use File::Basename qw(dirname);
use Cwd qw(abs_path);
use File::Spec;
use JSON::PP;
use Spreadsheet::WriteExcel;

my $root = abs_path(File::Spec->catdir(dirname(__FILE__), "..")) or die "cannot find the repository\n";
my $assets = File::Spec->catdir($root, 'assets');

sub read_json {
    my ($path) = @_;
    open(my $in, '<:raw', $path) or die "cannot read $path: $!\n";
    local $/;
    my $bytes = <$in>;
    close($in);
    return JSON::PP->new->utf8->decode($bytes);
}

my $scene = read_json(File::Spec->catfile($assets, 'config', 'main_scene.json'));
my $languages = $scene->{languageManager}{languages} or die "main_scene.json offers no languages\n";
my $ranks = scalar @{ $scene->{itemSprites} || [] };
die "main_scene.json has no itemSprites\n" unless $ranks;

my $out = File::Spec->catfile($assets, 'resources', 'translatelist.xls');
my $book = Spreadsheet::WriteExcel->new($out) or die "cannot write $out: $!\n";
for my $code (@$languages) {
    my $texts = read_json(File::Spec->catfile($assets, 'localization', "$code.json"));
    my $sheet = $book->add_worksheet($code);
    $sheet->write_string(0, $_, (qw(ID STRING SOUND))[$_]) for 0 .. 2;
    for my $rank (0 .. $ranks - 1) {
        my $id = "ELEMENT$rank";
        defined $texts->{$id} or die "$code.json has no $id\n";
        $sheet->write_string($rank + 1, 0, $id);
        $sheet->write_string($rank + 1, 1, $texts->{$id});
    }
}
$book->close() or die "cannot finish $out: $!\n";
print "wrote $out: sheets @$languages, $ranks element names each\n";
