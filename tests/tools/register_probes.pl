#!/usr/bin/env perl
# The test register_check_refuses_probes: every way code may write a flag, item or
# track as a bare number is refused by tools/check-register in shop/ and town/ code, and
# the lines that name nothing pass. Each probe line is added to a copy of a real unit of
# each folder (so the unit's own helpers and includes hold, as they would in the tree),
# both copies are checked in one run, and each probe line must be reported with its kind,
# each line that names nothing must not be.
#
#   tests/tools/register_probes.pl ROOT
use strict;
use warnings;
use File::Temp qw(tempdir);

my $root = shift // die "usage: register_probes.pl ROOT\n";

# [kind, line]. Flag 399 (0x18F), item 12 (0xC), track 10 (0xA): each as a
# call's argument in decimal and hex, compared either way round with a variable or a
# field named for its kind, in a case, in a designated field, through the town's helpers,
# set in a local named for its kind.
my @probes = (
    [flag => 'ev->SetFlg(399, true);'],
    [flag => 'ev->SetFlg(0x18F, true);'],
    [flag => 'if (ev->TestFlg(0x18f)) return;'],
    [flag => 'if (flag == 399) return;'],
    [flag => 'if (399 == flag) return;'],
    [flag => 'if (order.Flag != 0x18F) return;'],
    [flag => 'if (399 != ev->Orders[0].Flag) return;'],
    [flag => 'switch (flag) { case 399: break; }'],
    [flag => 'switch (order.Flag) { case 0x18F: break; }'],
    [flag => 'Play({.flag = 399});'],
    [flag => 'if (Flag(399)) return;'],
    [flag => 'if (!Flag(0x18F)) return;'],
    [flag => 'SetFlag(399);'],
    [flag => 'int flag = 399;'],
    [flag => 'flag = 0x18F;'],
    [item => 'ItemStock(12);'],
    [item => 'SetItemStock(0xC, 5);'],
    [item => 'if (item == 12) return;'],
    [item => 'if (12 == item) return;'],
    [item => 'if (slot.Item != 0xC) return;'],
    [item => 'if (12 != GameFlow->MixedItem) return;'],
    [item => 'switch (item) { case 12: break; }'],
    [item => 'Play({.item = 12});'],
    [item => 'int item = 12;'],
    [item => 'item = 0xC;'],
    [track => 'ev->PlayMusic(10, true);'],
    [track => 'ev->PlayMusic(0xA, true);'],
    [track => 'if (track == 10) return;'],
    [track => 'if (10 == track) return;'],
    [track => 'if (m_CurrentTrack != 0xA) return;'],
    [track => 'if (10 != MdpFm->CurrentTrack()) return;'],
    [track => 'switch (track) { case 10: break; }'],
    [track => 'Play({.track = 10});'],
    [track => 'int track = 10;'],
    [track => 'track = 0xA;'],
);
# A helper of the file, its parameters named for what they take.
my $helper = 'bool Noticed(const char* name, int seenFlag, int outsidePlace);';
push @probes, [flag => 'if (Noticed("x", 399, place::Square)) return;'];
# The town's own helpers, local to the command menu's unit (places are a type of their
# own, which the compiler holds to its names: tests/compile/bare_names.cpp).
my @town_probes = ();
# Lines that name nothing the register names.
my @pass = (
    'if (VisitorFlag == 1) return;',      # a state of the shop, not a flag
    'if (flags == 399) return;',          # a set of bits
    'int flag = 0, place = 0, item = 0;', # zero defaults
    'if (Flag(flag::RenetteRanAway)) SetFlag(flag::RenetteRanAway);',
    'switch (kind) { case 13: break; }',  # a switch on something else
    'for (int track = 10; track <= 15; ++track) {}',  # a range of tracks bounded
    'constexpr int kFirstTrack = 2;',
    'if (m_CurrentTrack >= 2) return;',
    'if (item < 0 || slot.Item > 0) return;',
    'p.Set(399, 13, 12);',                # pixels
    'ev->SetFlg(1, true);',               # a flag the register does not name
    'EnterRoom(place::RivalShopInside);',
    'if (Noticed("x", flag::RenetteRanAway, place::Square)) return;',
);

my $dir = tempdir(CLEANUP => 1);
my (%want, %clean);    # "file:line" => kind; "file:line" => the line
my @copies;
for my $host ('shop/Demand.cpp', 'town/EvCommands.cpp') {
    open my $in, '<', "$root/$host" or die "register_probes: cannot read $host\n";
    my @lines = <$in>;
    close $in;
    (my $copy = "$dir/$host") =~ s{/([^/]+)$}{_$1};
    open my $out, '>', $copy or die "register_probes: cannot write $copy\n";
    print $out @lines, "\n$helper\nvoid RegisterProbes() {\n";
    my $n = @lines + 3;
    for my $p (@probes, $host =~ /^town/ ? @town_probes : ()) {
        print $out "    $p->[1]\n";
        $want{"$copy:" . ++$n} = $p->[0];
        $clean{"$copy:$n"} = $p->[1];
    }
    for my $line (@pass) {
        print $out "    $line\n";
        $clean{"$copy:" . ++$n} = $line;
    }
    print $out "}\n";
    close $out;
    push @copies, $copy;
}

my @report = `"$^X" "$root/tools/check-register" @copies`;
my %got;
my $faults = 0;
for (@report) {
    next unless /^(.*):(\d+):\d+: bare (\w+) \d+/;
    my $at = "$1:$2";
    if (!exists $want{$at}) {
        print "passed line refused: ", $clean{$at} // $at, "\n";
        ++$faults;
    } elsif ($want{$at} ne $3) {
        print "refused as a $3, not a $want{$at}: $clean{$at}\n";
        ++$faults;
    }
    $got{$at} = 1;
}
for my $at (sort keys %want) {
    next if $got{$at};
    (my $host = $at) =~ s{^.*/([^/]+)_([^/]+):\d+$}{$1/$2};
    print "not refused in $host: $clean{$at}\n";
    ++$faults;
}
die "register_probes: $faults faults\n" if $faults;
print "register-probes-refused: " . (keys %want) . " probe lines\n";
