#!/usr/bin/env bash
# Makes the two screenshots the README shows, with no display needed:
#   docs/screenshot-fresh.png  the first seconds of a new game: the tutorial's first window (--screenshot)
#   docs/screenshot-busy.png   a board of 18 elements of mixed ranks and a pile of money,
#                              placed with the driver's QA commands (debug place, money)
#   docs/screenshot-upgrades.png  the upgrade shop after a few purchases
#   docs/screenshot-boosters.png  the booster window with double money running
#   docs/screenshot-offline.png   the money offered after two hours away
#   docs/screenshot-tick.png      a money tick: each element's "+income" rising over its picture
#   docs/screenshot-russian.png   the upgrade shop after the settings' Russian flag was picked
#   docs/screenshot-gift.png   a gift box being opened: its window over the board
#   docs/screenshot-fight.png     the swipe fight against the thief's boss, a few strokes in
#   docs/screenshot-collection.png  the collection after some merges, one rank reached out of order
#   docs/screenshot-tutorial.png  the first game's tutorial in the shop, its finger on the free upgrade
#   docs/make_screenshots.sh [path/to/merge-idle]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/merge-idle}"
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$binary" --data-dir "$data/fresh" --seed 1 --frames 90 --screenshot "$here/docs/screenshot-fresh.png" 2> /dev/null

# The busy board is later play: the tutorial is over, and so is the first thief's visit.
mkdir -p "$data/busy"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/busy/save.json"
{
    echo '{"cmd":"step","frames":60}'
    ranks=(0 8 14 1 9 15 2 10 16 3 11 17 4 12 18 5 13 19)
    for pos in "${!ranks[@]}"; do
        echo "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":${ranks[$pos]}}}"
    done
    echo '{"cmd":"debug","money":{"value":4.75,"log":9}}'
    echo '{"cmd":"step","frames":150}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-busy.png\"}"
    echo '{"cmd":"quit"}'
} | "$binary" --headless --drive --seed 1 --data-dir "$data/busy" 2> /dev/null | grep -v '"ok":true' || true
# The shop and the boosters, a while into a game: a few upgrades bought with the money the
# board earned, and a watched advertisement (the scripted one the driver sets) for double money.
mkdir -p "$data/shop"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/shop/save.json"
{
    echo '{"cmd":"step","frames":60}'
    for pos in 0 1 2 3 4 5; do echo "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":$((pos % 3 + 2))}}"; done
    echo '{"cmd":"debug","money":{"value":2.4,"log":3}}'
    # The buy buttons follow the money at each money tick.
    echo '{"cmd":"step","frames":310}'
    echo '{"cmd":"press","op":"GameUI.OpenBonusWindow"}'
    for buy in BonusTimeSpawn:0 BonusTimeSpawn:0 BonusTimeSpawn:0 BonusReputation:1 BonusRang:2; do
        echo "{\"cmd\":\"press\",\"op\":\"BonusController.${buy%%:*}\",\"arg\":${buy##*:}}"
    done
    echo '{"cmd":"step","frames":310}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-upgrades.png\"}"
    echo '{"cmd":"press","op":"GameUI.OpenTimeBonusWindow"}'
    echo '{"cmd":"ads","ready":true,"next":["finished"]}'
    echo '{"cmd":"press","op":"BonusController.ActivateMoneyBonus"}'
    echo '{"cmd":"press","op":"Hide.activateWindowMoney"}'
    echo '{"cmd":"step","frames":600}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-boosters.png\"}"
    echo '{"cmd":"quit"}'
} | "$binary" --headless --drive --seed 1 --data-dir "$data/shop" 2> /dev/null | grep -v '"ok":true' || true
# Two hours away: a board earning, the game losing focus, the device clock moved on, focus
# back. The note over the double button blinks; 2 s after the window opens it is at its full.
mkdir -p "$data/away"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/away/save.json"
{
    echo '{"cmd":"step","frames":60}'
    for pos in 0 1 2 3 4 5 6 7; do echo "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":$((pos % 4 + 3))}}"; done
    echo '{"cmd":"debug","money":{"value":3.2,"log":4}}'
    echo '{"cmd":"step","frames":30}'
    echo '{"cmd":"focus","gained":false}'
    echo '{"cmd":"clock","advance":7200}'
    echo '{"cmd":"focus","gained":true}'
    echo '{"cmd":"step","frames":120}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-offline.png\"}"
    echo '{"cmd":"quit"}'
} | "$binary" --headless --drive --seed 1 --data-dir "$data/away" 2> /dev/null | grep -v '"ok":true' || true
# A money tick, a third of a second in: the replies are read, to catch the frame the money
# changes in (the logo's wait for the element table takes real time, so frames vary).
mkdir -p "$data/tick"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/tick/save.json"
coproc GAME { "$binary" --headless --drive --seed 1 --data-dir "$data/tick" 2> /dev/null; }
ask() { echo "$1" >&"${GAME[1]}"; read -r reply <&"${GAME[0]}"; }
ask '{"cmd":"state"}'
until [[ "$reply" == *'"scene":"MainMenu"'* ]]; do ask '{"cmd":"step"}'; ask '{"cmd":"state"}'; done
ask '{"cmd":"step"}'
for pos in 0 1 2 3 4 5 6 7; do ask "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":$((pos * 2))}}"; done
money() { ask '{"cmd":"state"}'; sed 's/.*"money":{\([^}]*\)}.*/\1/' <<< "$reply"; }
before="$(money)"
while [[ "$(money)" == "$before" ]]; do ask '{"cmd":"step"}'; done
ask '{"cmd":"step","frames":32}'
ask "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-tick.png\"}"
ask '{"cmd":"quit"}'
wait "$GAME_PID" || true
# The shop in Russian, picked as a player picks it: the settings' flag, then the shop.
mkdir -p "$data/russian"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/russian/save.json"
{
    echo '{"cmd":"step","frames":60}'
    for pos in 0 1 2 3 4 5; do echo "{\"cmd\":\"debug\",\"place\":{\"pos\":$pos,\"rank\":$((pos % 3 + 2))}}"; done
    echo '{"cmd":"debug","money":{"value":2.4,"log":3}}'
    echo '{"cmd":"step","frames":310}'
    echo '{"cmd":"press","op":"GameUI.OpenMenu"}'
    echo '{"cmd":"press","op":"FlagUI.Select","arg":1}'
    echo '{"cmd":"press","op":"GameUI.CloseMenu"}'
    echo '{"cmd":"press","op":"GameUI.OpenBonusWindow"}'
    for buy in BonusTimeSpawn:0 BonusTimeSpawn:0 BonusReputation:1 BonusRang:2; do
        echo "{\"cmd\":\"press\",\"op\":\"BonusController.${buy%%:*}\",\"arg\":${buy##*:}}"
    done
    echo '{"cmd":"step","frames":310}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-russian.png\"}"
    echo '{"cmd":"quit"}'
} | "$binary" --headless --drive --seed 1 --data-dir "$data/russian" 2> /dev/null | grep -v '"ok":true' || true
# A gift box tapped on a board in play. The driver says where the gift landed, so this one
# reads the replies as it goes.
mkdir -p "$data/gift"
echo '{"isTutorial": false, "isNotFirstBossFight": true}' > "$data/gift/save.json"
python3 - "$binary" "$data/gift" "$here/docs/screenshot-gift.png" <<'PLAY'
import json, subprocess, sys
binary, folder, picture = sys.argv[1:]
game = subprocess.Popen([binary, "--headless", "--drive", "--seed", "3", "--data-dir", folder],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
def send(**request):
    game.stdin.write(json.dumps(request) + "\n")
    game.stdin.flush()
    return json.loads(game.stdout.readline())
while send(cmd="state")["scene"] != "MainMenu":
    send(cmd="step", frames=10)
for pos, rank in [(0, 2), (1, 2), (2, 4), (4, 1), (5, 3), (6, 3), (9, 5), (10, 1), (13, 0), (14, 2)]:
    send(cmd="debug", place={"pos": pos, "rank": rank})
send(cmd="debug", money={"value": 3.6, "log": 4})
send(cmd="debug", event="gift")
send(cmd="step", frames=40)
board = send(cmd="state")["board"]
send(cmd="tap", pos=next(i for i, p in enumerate(board) if p["kind"] == "gift"))
send(cmd="step", frames=40)
send(cmd="screenshot", file=picture)
send(cmd="quit")
PLAY
# The swipe fight: the first thief comes when the money first reaches 1000; it is caught,
# its window leads into the fight, and a few strokes across the boss leave their trail, a
# strike and the health bar going down.
mkdir -p "$data/fight"
echo '{"isTutorial": false}' > "$data/fight/save.json"
python3 - "$binary" "$data/fight" "$here/docs/screenshot-fight.png" <<'PLAY'
import json, math, subprocess, sys
binary, folder, picture = sys.argv[1:]
game = subprocess.Popen([binary, "--headless", "--drive", "--seed", "5", "--data-dir", folder],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
def send(**request):
    game.stdin.write(json.dumps(request) + "\n")
    game.stdin.flush()
    return json.loads(game.stdout.readline())
while send(cmd="state")["scene"] != "MainMenu":
    send(cmd="step", frames=10)
send(cmd="step", frames=2)
for pos in range(12):
    send(cmd="debug", place={"pos": pos, "rank": pos % 5 + 2})
send(cmd="debug", money={"value": 1.25, "log": 3})
send(cmd="step", frames=30)
board = send(cmd="state")["board"]
send(cmd="tap", pos=next(i for i, p in enumerate(board) if p["kind"] == "thief"))
send(cmd="press", op="GameController.OpenBossWindow")
boss = send(cmd="state")["boss"]
for stroke in range(6):
    points = [[boss["x"] - 4 + 8 * t / 24, boss["y"] + 0.6 * math.sin(t / 3)] for t in range(25)]
    send(cmd="swipe", points=points if stroke % 2 == 0 else points[::-1])
# The last stroke ends on the boss, its strike still flashing.
send(cmd="swipe", points=points[:12])
send(cmd="screenshot", file=picture)
send(cmd="quit")
PLAY
# The collection: ranks 1 to 6 reached by merging, then rank 10 straight from two 9s; each
# new-element window closed as a player would.
mkdir -p "$data/collection"
echo '{"isTutorial": false}' > "$data/collection/save.json"
{
    echo '{"cmd":"step","frames":60}'
    for rank in 0 1 2 3 4 5 9; do
        echo "{\"cmd\":\"debug\",\"place\":{\"pos\":0,\"rank\":$rank}}"
        echo "{\"cmd\":\"debug\",\"place\":{\"pos\":1,\"rank\":$rank}}"
        echo '{"cmd":"drag","from":0,"to":1}'
        echo '{"cmd":"step","frames":20}'
        echo '{"cmd":"press","op":"CollectionController.CloseNewElementWindow"}'
    done
    echo '{"cmd":"press","op":"GameUI.OpenCollectionWindow"}'
    echo '{"cmd":"step","frames":30}'
    echo "{\"cmd\":\"screenshot\",\"file\":\"$here/docs/screenshot-collection.png\"}"
    echo '{"cmd":"quit"}'
} | "$binary" --headless --drive --seed 1 --data-dir "$data/collection" 2> /dev/null | grep -v '"ok":true' || true
# The tutorial of a new game, played through the driver as far as the shop: the first merge,
# the continue controls, the fourth rank, the gift, half a minute of play, the shop.
python3 - "$binary" "$data/tutorial" "$here/docs/screenshot-tutorial.png" <<'PLAY'
import json, subprocess, sys
binary, folder, picture = sys.argv[1:]
game = subprocess.Popen([binary, "--headless", "--drive", "--seed", "5", "--data-dir", folder],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
def send(**request):
    game.stdin.write(json.dumps(request) + "\n")
    game.stdin.flush()
    return json.loads(game.stdout.readline())
def press(op, **more):
    send(cmd="press", op=op, **more)
def next_card():
    # A card's continue control takes no press for a moment after it appears.
    send(cmd="advance", seconds=0.35)
    press("GameController.ActivateTutorialStep")
while send(cmd="state")["scene"] != "MainMenu":
    send(cmd="step", frames=10)
send(cmd="step", frames=30)
send(cmd="drag", **{"from": 4, "to": 7})
send(cmd="advance", seconds=0.3)
press("CollectionController.CloseNewElementWindow")
for _ in range(4):
    next_card()
for rank in (1, 2):
    send(cmd="debug", place={"pos": 19, "rank": rank})
    send(cmd="drag", **{"from": 19, "to": 7})
    send(cmd="advance", seconds=0.3)
    press("CollectionController.CloseNewElementWindow")
next_card()
board = send(cmd="state")["board"]
send(cmd="tap", pos=next(i for i, p in enumerate(board) if p["kind"] == "gift"))
press("GameUI.CloseSurpriseWindow")
press("GameUI.ActivateSurprise")
send(cmd="advance", seconds=31)
next_card()
next_card()
press("GameUI.OpenBonusWindow")
send(cmd="advance", seconds=0.6)
send(cmd="screenshot", file=picture)
send(cmd="quit")
PLAY
echo "written: docs/screenshot-fresh.png docs/screenshot-busy.png docs/screenshot-upgrades.png docs/screenshot-boosters.png docs/screenshot-offline.png docs/screenshot-tick.png docs/screenshot-russian.png docs/screenshot-gift.png docs/screenshot-fight.png docs/screenshot-collection.png docs/screenshot-tutorial.png"
