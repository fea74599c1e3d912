#!/usr/bin/env python3
"""The goal ratios of a run of scripts/run-goal-benchmarks.sh, as one table.

Reads the JSON results PLATFORM-RATIO-BINARY.json of the folder given and
prints each ratio beside its goal (a ratio under 1 means the reader is the
faster or the smaller), then the reader beside its Qt peers.

Usage: goal_ratios.py FOLDER
"""
import json
import os
import sys


def load(folder):
    """{(platform, ratio, binary): {benchmark name: its entry}}"""
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        platform, ratio, binary = name[:-5].split("-", 2)
        with open(os.path.join(folder, name)) as f:
            entries = json.load(f).get("benchmarks", [])
        runs[(platform, ratio, binary)] = {e["name"].split("/")[0]: e for e in entries if "error_occurred" not in e}
    return runs


def counter(runs, platform, ratio, binary, benchmark, name):
    entry = runs.get((platform, ratio, binary), {}).get(benchmark)
    return entry.get(name) if entry else None


def main(folder):
    runs = load(folder)
    for (p, r, binary), entries in runs.items():
        for name, e in entries.items():
            if "pixel_ratio" in e and float(e["pixel_ratio"]) != float(r):
                print(f"warning: {binary} {name} ran at pixel ratio {e['pixel_ratio']}, not {r}")
    platforms = sorted({p for p, _, _ in runs}, key=lambda p: p != "offscreen")
    rows = []  # (what, platform, ratio, value, goal)
    for p in platforms:
        for lesson in ("Longest28pt", "64K"):
            for r in ("1", "2"):
                rows.append((f"Down / floor ({lesson})", p, r,
                             counter(runs, p, r, "bench_window", f"BM_Down_{lesson}", "key_per_floor"), 1.25))
            # The floor where the view lies in a window of the reader's
            # window's size: the same rows moved the same distance apart in
            # the toolkit's store.
            for r in ("1", "2"):
                rows.append((f"Down / floor in the same window ({lesson})", p, r,
                             counter(runs, p, r, "bench_window", f"BM_Down_{lesson}", "key_per_floor_same_window"),
                             None))
            for r in ("1", "2"):
                rows.append((f"Page Down / band floor ({lesson})", p, r,
                             counter(runs, p, r, "bench_window", f"BM_PageDown_{lesson}", "key_per_band_floor"),
                             2.0 if r == "1" else None))
            # Held down: no pause for the next page to be made ready.
            for r in ("1", "2"):
                rows.append((f"Page Down held / band floor ({lesson})", p, r,
                             counter(runs, p, r, "bench_window", f"BM_PageDown_{lesson}", "key_held_per_band_floor"),
                             None))
            one = counter(runs, p, "1", "bench_window", f"BM_Down_{lesson}", "repaint_us")
            two = counter(runs, p, "2", "bench_window", f"BM_Down_{lesson}", "repaint_us")
            rows.append((f"full repaint ratio 2 / ratio 1 ({lesson})", p, "2:1",
                         two / one if one and two else None, 4.5))
        rows.append(("peak RSS reader / QTextBrowser", p, "1",
                     counter(runs, p, "1", "bench_memory", "BM_PeakRss_Longest28pt", "reader_per_text_browser"), 1.15))
        rows.append(("Ctrl+D chooser / QTreeWidget dialog", p, "1",
                     counter(runs, p, "1", "bench_chooser", "BM_ChooserOpen", "chooser_per_tree_dialog"), 1.2))
    print(f"{'goal ratio':44} {'platform':10} {'px ratio':8} {'value':>7} {'goal':>7}  met")
    for what, p, r, value, goal in rows:
        if value is None:
            continue
        shown_goal = f"<={goal:.2f}" if goal else ""
        met = "" if not goal else ("yes" if value <= goal else "no")
        print(f"{what:44} {p:10} {r:8} {value:7.2f} {shown_goal:>7}  {met}")

    print()
    print(f"{'reader / peer (time)':44} {'platform':10} {'px ratio':8} {'/plain':>7} {'/browser':>8}")
    for p in platforms:
        for r in ("1", "2"):
            for step in ("Down", "PageDown", "Resize"):
                for lesson in ("Longest28pt", "64K"):
                    b = f"BM_Peers_{step}_{lesson}"
                    plain = counter(runs, p, r, "bench_peers", b, "reader_per_plain_text_edit")
                    browser = counter(runs, p, r, "bench_peers", b, "reader_per_text_browser")
                    if plain is None or browser is None:
                        continue
                    print(f"{step + ' (' + lesson + ')':44} {p:10} {r:8} {plain:7.2f} {browser:8.2f}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
