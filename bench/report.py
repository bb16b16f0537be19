#!/usr/bin/env python3
"""Turns one benchmark run's raw results into the table: printed, and
written as Markdown to bench/results/latest.md.

Usage: report.py RESULTS_DIR MARKDOWN_OUT
RESULTS_DIR holds engine.json, typing.json (Google Benchmark), offscreen.tsv
and x11.tsv (zentora_startup_runner) and meta.txt (key=value lines).
"""
import json
import os
import statistics
import sys
from collections import defaultdict

EVAL_BUDGET_NS = 2000.0
KEY_BUDGET_NS = 1_000_000.0
STARTUP_BUDGET = 1.3


def load_gbench(path):
    """name -> {'cpu': median ns, 'allocs': ..., counters...} from the median aggregates."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        # A benchmark given one argument carries it as a last "/N".
        head, _, last = name.rpartition("/")
        if head and last.isdigit():
            name = head
        unit = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        entry = {"cpu": b["cpu_time"] * unit, "real": b["real_time"] * unit}
        for k, v in b.items():
            if k not in entry and isinstance(v, (int, float)):
                entry[k] = v
        if b.get("error_occurred"):
            entry["error"] = b.get("error_message", "error")
        out[name] = entry
    return out


def load_tsv(path):
    """(program, metric) -> list of values by run (run 0, the warm-up, left out)."""
    values = defaultdict(dict)
    failed = defaultdict(int)
    if not os.path.exists(path):
        return values, failed
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 4:
                continue
            name, run, metric, value = parts[0], int(parts[1]), parts[2], float(parts[3])
            if run == 0:
                continue
            if metric == "failed":
                failed[name] += 1
            else:
                values[(name, metric)][run] = value
    return values, failed


def med(values):
    return statistics.median(values) if values else None


def fmt_ns(ns):
    if ns is None:
        return "n/a"
    if ns >= 1e6:
        return f"{ns / 1e6:.1f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.1f} µs"
    return f"{ns:.0f} ns"


def fmt_ratio(r):
    return "n/a" if r is None else f"{r:.2f}"


def verdict(ratio, budget):
    if ratio is None:
        return "n/a"
    return "ok" if ratio <= budget else "MISSED"


def main():
    results, md_out = sys.argv[1], sys.argv[2]
    meta = {}
    if os.path.exists(os.path.join(results, "meta.txt")):
        with open(os.path.join(results, "meta.txt")) as f:
            for line in f:
                if "=" in line:
                    k, v = line.rstrip("\n").split("=", 1)
                    meta[k] = v

    sections = []

    # 1. Engine.
    engine = load_gbench(os.path.join(results, "engine.json"))
    rows = []
    for name, e in engine.items():
        if not name.startswith("BM_Compose"):
            continue
        label = name.replace("BM_Compose/kind:1", "ionic").replace("BM_Compose/kind:2", "molecular")
        label = label.replace("/level:", ", level ")
        rows.append([f"compose and price: {label}", fmt_ns(e["cpu"]), "", "", f"{e.get('allocs', 0):.2f}", ""])
    worst_eval = 0.0
    any_alloc = 0.0
    for name, e in engine.items():
        if not name.startswith("BM_Evaluate"):
            continue
        kind = {"BM_EvaluateRight": "right", "BM_EvaluateWrongDeep": "wrong, deepest analysis",
                "BM_EvaluateGarbage75": "75-char garbage"}[name.split("/")[0]]
        what = " ".join(name.split("/")[1:]).replace("name", "name asked").replace("formula", "formula asked")
        if "error" in e:
            rows.append([f"EvaluateAnswer, {kind}: {what}", e["error"], "", "", "", "n/a"])
            continue
        ratio = e["cpu"] / EVAL_BUDGET_NS
        worst_eval = max(worst_eval, ratio)
        allocs = e.get("allocs", 0.0)
        any_alloc = max(any_alloc, allocs)
        ok = ratio <= 1.0 and allocs == 0
        rows.append([f"EvaluateAnswer, {kind}: {what}", fmt_ns(e["cpu"]), "2 µs (budget)", fmt_ratio(ratio),
                     f"{allocs:.2f}", "ok" if ok else "MISSED"])
    # The hint: the recogniser over every right answer and a misspelt copy of
    # each, and the typical learner errors of bench/typical_errors.h.
    hint_labels = {
        "BM_Recognise/name": "recogniser: a typed name",
        "BM_Recognise/formula": "recogniser: a typed formula",
        "BM_TypicalErrorHint": "hint alone (known confusions, then the recogniser): typical learner errors",
        "BM_TypicalErrorVerdict": "EvaluateAnswer with its hint: typical learner errors",
    }
    for name, label in hint_labels.items():
        e = engine.get(name)
        if e is None:
            continue
        if "error" in e:
            rows.append([label, e["error"], "", "", "", "n/a"])
            continue
        ratio = e["cpu"] / EVAL_BUDGET_NS
        allocs = e.get("allocs", 0.0)
        rows.append([label, fmt_ns(e["cpu"]), "2 µs (budget)", fmt_ratio(ratio), f"{allocs:.2f}",
                     "ok" if ratio <= 1.0 and allocs == 0 else "MISSED"])
    # A whole exercise through the session: three commands and what each shows.
    e = engine.get("BM_SessionExercise")
    if e is not None:
        rows.append(["session: Nyt stof, a wrong and the right answer, each rendered",
                     e["error"] if "error" in e else fmt_ns(e["cpu"]), "", "", f"{e.get('allocs', 0):.2f}", ""])
    sections.append((f"1. Engine throughput (CPU time per call, median of {meta.get('reps', '?')} repetitions)",
                     ["case", "median", "reference", "ratio", "allocations per call", "budget"], rows))

    # 2. Typing.
    typing = load_gbench(os.path.join(results, "typing.json"))
    rows = []
    ref_of = {"end": "BM_LineEditKey/end", "backspace_end": "BM_LineEditKey/end"}
    labels = {
        "end": "character typed at the end",
        "insert_middle": "character inserted in the middle of 20",
        "overwrite_middle": "character overwritten in the middle of 20",
        "backspace_middle": "Backspace in the middle of 20",
        "backspace_end": "Backspace at the end",
    }
    for key, label in labels.items():
        e = typing.get(f"BM_EditorKey/{key}")
        if not e:
            continue
        ref = typing.get(ref_of.get(key, "BM_LineEditKey/insert_middle"))
        ref_ratio = e["cpu"] / ref["cpu"] if ref else None
        budget_ratio = e["cpu"] / KEY_BUDGET_NS
        drawn = e.get("chars_drawn", 0)
        visible = e.get("visible_tail", 0)
        tail = e.get("tail_chars", 0)
        left_px = e.get("left_of_caret_px", 1)
        # The repaint starts at the caret line's left pixel, which lies in the
        # cell of the character before the caret: that one is drawn clipped.
        limited = left_px == 0 and drawn <= visible + 1 + 1e-9
        ok = budget_ratio < 1.0 and limited and "error" not in e
        rows.append([label, fmt_ns(e["cpu"]), f"QLineEdit {fmt_ns(ref['cpu']) if ref else 'n/a'}",
                     fmt_ratio(ref_ratio), fmt_ratio(budget_ratio),
                     f"{drawn:.0f} of {tail:.0f} ({visible:.0f} visible)",
                     "none" if left_px == 0 else f"{left_px:.0f} px",
                     f"{e.get('painted_px', 0):.0f}", "ok" if ok else "MISSED"])
    sections.append((f"3. Typing into the formula editor (offscreen, one key and its repaint, CPU time, median of {meta.get('reps', '?')} repetitions)",
                     ["key", "median", "reference", "ratio to ref", "ratio to 1 ms",
                      "chars in the repaint (of caret..end, +1 before the caret)",
                      "repainted left of caret", "repainted px", "budget"], rows))

    # 5. The history.
    history = load_gbench(os.path.join(results, "history.json"))
    rows = []
    for name, label, budget_ns in (
            ("BM_WriteAnswer/0/manual_time", "one answer written (GUI thread, one transaction), fresh file", 1e6),
            ("BM_WriteAnswer/100000/manual_time", "one answer written, file of 100,000 answers", 1e6),
            ("BM_OpenStatistics/100000/real_time", "statistics window computed, shown and painted, 100,000 answers", 200e6)):
        e = history.get(name)
        if not e:
            continue
        ratio = e["real"] / budget_ns
        ok = ratio < 1.0 and "error" not in e
        rows.append([label, fmt_ns(e["real"]), fmt_ns(budget_ns), fmt_ratio(ratio), "ok" if ok else "MISSED"])
    if rows:
        sections.append((f"5. History (offscreen, wall time, median of {meta.get('reps', '?')} repetitions)",
                         ["case", "median", "budget", "ratio", "verdict"], rows))

    # 2. Start-up.
    rows = []
    startup_verdicts = []

    def paired(values, a, b):
        runs = sorted(set(values.get(a, {})) & set(values.get(b, {})))
        ratios = [values[a][r] / values[b][r] for r in runs if values[b][r] > 0]
        return med(ratios)

    for platform, fname in (("offscreen", "offscreen.tsv"), ("xvfb-run", "x11.tsv")):
        values, failed = load_tsv(os.path.join(results, fname))
        if not values:
            continue
        ref_main = med(list(values.get(("reference", "main_ms"), {}).values()))
        ref_rss = med(list(values.get(("reference", "maxrss_kb"), {}).values()))
        n = len(values.get(("reference", "main_ms"), {}))
        for metric, label in (("about_ms", "first painted About box"),
                              ("main_ms", "first painted main window (About box closed)")):
            z = med(list(values.get(("zentora", metric), {}).values()))
            ratio = z / ref_main if z and ref_main else None
            pr = paired(values, ("zentora", metric), ("reference", "main_ms"))
            startup_verdicts.append(verdict(ratio, STARTUP_BUDGET))
            rows.append([platform, label, f"{z:.1f} ms" if z else "n/a",
                         f"{ref_main:.1f} ms" if ref_main else "n/a", fmt_ratio(ratio), fmt_ratio(pr),
                         str(n), verdict(ratio, STARTUP_BUDGET)])
        # Not budgets: the same reference filling the screen like our main
        # window, and also showing a small modal box before it.
        for variant, what in (("reference_maximized", "reference shown maximised"),
                              ("reference_about_maximized", "reference with a modal box first, then maximised")):
            for metric, label in (("about_ms", "About box"), ("main_ms", "main window")):
                z = med(list(values.get(("zentora", metric), {}).values()))
                r = med(list(values.get((variant, metric), {}).values()))
                if not z or not r:
                    continue
                rows.append([platform, f"(for comparison) {label} against the {what}", f"{z:.1f} ms", f"{r:.1f} ms",
                             fmt_ratio(z / r), fmt_ratio(paired(values, ("zentora", metric), (variant, metric))),
                             str(len(values.get((variant, metric), {}))), "not a budget"])
        z_rss = med(list(values.get(("zentora", "maxrss_kb"), {}).values()))
        ratio = z_rss / ref_rss if z_rss and ref_rss else None
        pr = paired(values, ("zentora", "maxrss_kb"), ("reference", "maxrss_kb"))
        startup_verdicts.append(verdict(ratio, STARTUP_BUDGET))
        rows.append([platform, "peak RSS", f"{z_rss / 1024:.1f} MB" if z_rss else "n/a",
                     f"{ref_rss / 1024:.1f} MB" if ref_rss else "n/a", fmt_ratio(ratio), fmt_ratio(pr), str(n),
                     verdict(ratio, STARTUP_BUDGET)])
        if failed.get("zentora") or failed.get("reference"):
            rows.append([platform, "failed runs", str(failed.get("zentora", 0)), str(failed.get("reference", 0)),
                         "", "", "", ""])
    sections.append(("2. Start-up against the minimal Qt Widgets reference (wall time from spawn, median)",
                     ["platform", "figure", "Zentora", "reference", "ratio", "paired ratio", "runs", "budget ≤ 1.3"],
                     rows))

    # 4. Peers, under the same Xvfb, in rounds of their own with the program.
    values, failed = load_tsv(os.path.join(results, "peers.tsv"))
    rows = []
    z_map = med(list(values.get(("zentora", "map_ms"), {}).values()))
    z_main = med(list(values.get(("zentora", "main_ms"), {}).values()))
    z_rss = med(list(values.get(("zentora", "maxrss_kb"), {}).values()))
    for name in ("kwordquiz", "parley"):
        m = med(list(values.get((name, "map_ms"), {}).values()))
        r = med(list(values.get((name, "maxrss_kb"), {}).values()))
        if m is None:
            note = "not run" if name not in {k[0] for k in values} else f"{failed.get(name, 0)} failed"
            rows.append([name, "n/a", "n/a", "n/a", "n/a", note])
            continue
        rows.append([name, f"{m:.1f} ms", f"{r / 1024:.1f} MB" if r else "n/a",
                     fmt_ratio(z_map / m if z_map else None), fmt_ratio(z_rss / r if z_rss and r else None),
                     f"{failed.get(name, 0)} failed" if failed.get(name) else ""])
    if z_map:
        rows.insert(0, ["Zentora", f"{z_map:.1f} ms", f"{z_rss / 1024:.1f} MB" if z_rss else "n/a", "1.00", "1.00",
                        f"main window painted at {z_main:.1f} ms" if z_main else ""])
    sections.append(("4. Peers under the same Xvfb, in rounds of their own with Zentora: time to the first "
                      "mapped window and peak RSS (median)",
                     ["program", "first mapped window", "peak RSS", "our time ratio", "our RSS ratio", "note"],
                     rows))

    # Output.
    header = [
        "# Zentora benchmark results",
        "",
        f"- Date: {meta.get('date', 'n/a')}",
        f"- CPU: {meta.get('cpu', 'n/a')} ({meta.get('cores', '?')} cores), load average at start {meta.get('load', 'n/a')}",
        f"- Qt: {meta.get('qt', 'n/a')}; compiler: {meta.get('compiler', 'n/a')}; build: Release",
        f"- Commit: {meta.get('commit', 'n/a')}",
        f"- Start-up rounds: {meta.get('runs', '?')} per program, interleaved, after one warm-up start each",
        "",
        "Ratios are to references measured in this same run; budgets: EvaluateAnswer under 2 µs with no",
        "heap allocation, start-up at most 1.3 times the reference in time and peak RSS, one key under 1 ms",
        "with the redraw limited to the caret..end part.",
        "",
    ]
    lines = list(header)
    for title, cols, rows in sorted(sections, key=lambda s: s[0]):
        lines.append(f"## {title}")
        lines.append("")
        lines.append("| " + " | ".join(cols) + " |")
        lines.append("|" + "|".join("---" for _ in cols) + "|")
        for r in rows:
            lines.append("| " + " | ".join(r) + " |")
        lines.append("")
    notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "results", "notes.md")
    if os.path.exists(notes):
        with open(notes) as f:
            lines.append(f.read().rstrip("\n"))
            lines.append("")
    text = "\n".join(lines)
    print(text)
    with open(md_out, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
