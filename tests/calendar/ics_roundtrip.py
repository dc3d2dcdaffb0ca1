#!/usr/bin/env python3
"""The calendar export read back by an independent iCalendar parser.

For each year of the test, the file that `kovri-calendar --ics YEAR` writes is parsed with the
icalendar package, and for every day of that year its events must be exactly the day's list that
the day-book (`kovri-calendar --date DAY`) prints under "События - СЕГОДНЯ". The calendar is the
demo calendar with records added for the cases that are easy to get wrong: 29 February in a common
year, days counted from Easter that fall into another year, records without a date, texts with
the characters iCalendar escapes, a text long enough to be folded.
"""

import argparse
import collections
import concurrent.futures
import datetime
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

try:
    import icalendar
except ImportError:
    sys.exit("the icalendar package is missing (Debian: python3-icalendar; scripts/setup.sh "
             "installs it)")

TODAY_HEADING = "События - СЕГОДНЯ"
TODAY_PREFIX = "Сегодня - "
OMEN_CATEGORY = "Народные приметы"

LONG_TEXT = ("Долгая примета: " + "если в этот день на ёлках иней, то зима будет снежной, " * 5)[:255]

EXTRA_RECORDS = [
    ("2000-02-29", "Касьянов день", 5),  # the year of a fixed date is not used
    ("1996-02-29", "Родился в високосный день", 0),
    ("2031-06-01", "Годовщина из будущего", 0),
    (None, "Годовщина без даты", 0),
    (None, "Праздник без даты", 5),
    (None, "За девятьсот дней до Пасхи", 1000),
    (None, "Через год после Пасхи", 1365),
    ("1901-12-05", "Последний понедельник декабря", 2),
    ("1907-01-04", "Четвёртое воскресенье января", 2),
    ("1900-05-01", "Правило без дня недели", 2),
    ("1900-03-08", "Код, который не показывается", 4),
    ("1900-07-15", "Точка с запятой; запятая, обратная \\ черта", 5),
    ("1900-10-13", LONG_TEXT, 1),
]

# (year, Easter rule of the settings): a common and a leap year, with Easter on other days.
YEARS = [(2027, "orthodox"), (2028, "moon")]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def make_folder(root, calendar):
    os.makedirs(os.path.join(root, "db"))
    db = os.path.join(root, "db", "date.mdb")
    shutil.copyfile(calendar, db)
    with sqlite3.connect(db) as c:
        c.executemany("insert into dates (data, opis, flag) values (?, ?, ?)", EXTRA_RECORDS)
    return root


def write_rule(folder, rule):
    with open(os.path.join(folder, "ktch.ini"), "wb") as f:
        f.write(("[easter]\r\nrule=%s\r\n" % rule).encode("cp1251"))


def run(tool, args, env=None):
    return subprocess.run([tool] + args, capture_output=True, env=env, timeout=60)


def daybook_today(tool, folder, day):
    """The day-book's list of the day's events, without their prefix."""
    p = run(tool, ["--folder", folder, "--date", day.isoformat(), "--time", "12:00:00"])
    check(p.returncode == 0, "day-book for %s: exit %d %s" % (day, p.returncode, p.stderr))
    lines = p.stdout.decode("utf-8").split("\n")
    today = []
    if lines and lines[0] == TODAY_HEADING:
        for line in lines[1:]:
            if not line:
                break
            check(line.startswith(TODAY_PREFIX), "day-book line %r" % line)
            today.append(line[len(TODAY_PREFIX):])
    return today


def check_raw(data, what):
    """What a parser may forgive: line ends, line lengths, encoding."""
    check(data.endswith(b"\r\n"), what + ": no CRLF at the end")
    lines = data[:-2].split(b"\r\n")
    for n, line in enumerate(lines, 1):
        check(b"\n" not in line and b"\r" not in line, "%s: bare line break in line %d" % (what, n))
        check(len(line) <= 75, "%s: line %d is %d octets" % (what, n, len(line)))
        line.decode("utf-8")  # a fold that cut a character would fail here
    check(lines[0] == b"BEGIN:VCALENDAR" and lines[-1] == b"END:VCALENDAR", what + ": frame")
    return lines


def export(tool, folder, year, kinds=None, env=None):
    args = ["--folder", folder, "--ics", str(year)]
    if kinds:
        args += ["--kinds", kinds]
    p = run(tool, args, env)
    check(p.returncode == 0, "--ics %d: exit %d %s" % (year, p.returncode, p.stderr))
    check(p.stderr == b"", "--ics %d wrote to stderr: %s" % (year, p.stderr))
    return p.stdout


def categories_of(event):
    value = event.get("categories")
    if value is None:
        return []
    values = value if isinstance(value, list) else [value]
    names = []
    for v in values:
        cats = getattr(v, "cats", None)
        names += [str(c) for c in cats] if cats is not None else str(v.to_ical().decode()).split(",")
    return names


def parse(data, year, what):
    """The events of the file by day: {date: Counter(summary)}, and the events' categories."""
    cal = icalendar.Calendar.from_ical(data)
    check(str(cal.get("version")) == "2.0", what + ": VERSION")
    check(str(cal.get("prodid", "")) != "", what + ": PRODID")
    by_day = collections.defaultdict(collections.Counter)
    uids = set()
    kinds = collections.Counter()
    for ev in cal.walk("VEVENT"):
        start = ev.get("dtstart").dt
        end = ev.get("dtend").dt
        summary = str(ev.get("summary"))
        check(type(start) is datetime.date, "%s: %s is not all-day" % (what, summary))
        check(end == start + datetime.timedelta(days=1), "%s: %s ends on %s" % (what, summary, end))
        check(start.year == year, "%s: %s falls on %s" % (what, summary, start))
        uid = str(ev.get("uid"))
        check(uid and uid not in uids, "%s: UID %r twice" % (what, uid))
        uids.add(uid)
        check(ev.get("dtstamp") is not None, what + ": no DTSTAMP")
        cats = categories_of(ev)
        check(len(cats) == 1, "%s: %s has categories %r" % (what, summary, cats))
        kinds[cats[0]] += 1
        by_day[start][summary] += 1
    return by_day, uids, kinds


def round_trip(tool, folder, year, rule):
    write_rule(folder, rule)
    what = "%d (%s)" % (year, rule)
    data = export(tool, folder, year)
    check_raw(data, what)
    by_day, uids, kinds = parse(data, year, what)

    days = []
    day = datetime.date(year, 1, 1)
    while day.year == year:
        days.append(day)
        day += datetime.timedelta(days=1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        books = dict(zip(days, pool.map(lambda d: daybook_today(tool, folder, d), days)))
    mismatches = []
    for d in days:
        expected = collections.Counter(books[d])
        got = by_day.get(d, collections.Counter())
        if expected != got:
            mismatches.append("%s: day-book %s, file %s" % (d, sorted(expected - got),
                                                           sorted(got - expected)))
    check(not mismatches, what + ": " + "\n".join(mismatches[:20]))
    check(sum(len(c) for c in books.values()) > 300, what + ": too few events to mean anything")

    # The program's rule for a 29 February that the year lacks: 28 February.
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    feb = datetime.date(year, 2, 29 if leap else 28)
    check(by_day[feb]["Касьянов день"] == 1, "%s: 29 February record not on %s" % (what, feb))
    suffix = "Родился в високосный день(%d годовщина)" % (year - 1996)
    check(by_day[feb][suffix] == 1, "%s: %r not on %s" % (what, suffix, feb))
    check(by_day[datetime.date(year, 12, 30)]["Годовщина без даты(%d годовщина)" % (year - 1899)]
          == 1, what + ": anniversary without a date")
    check(by_day[datetime.date(year, 7, 15)]["Точка с запятой; запятая, обратная \\ черта"] == 1,
          what + ": escaped text")
    check(by_day[datetime.date(year, 10, 13)][LONG_TEXT] == 1, what + ": folded text")
    check(kinds[OMEN_CATEGORY] > 50, what + ": omens %r" % kinds)

    # A second export: the same UIDs; with a fixed stamp, the same bytes.
    check(parse(export(tool, folder, year), year, what)[1] == uids, what + ": UIDs changed")
    env = dict(os.environ, SOURCE_DATE_EPOCH="1800000000")
    first = export(tool, folder, year, env=env)
    check(first == export(tool, folder, year, env=env), what + ": two exports differ")
    check(b"DTSTAMP:20270115T080000Z\r\n" in first, what + ": DTSTAMP from SOURCE_DATE_EPOCH")

    # The kinds divide the year's events between them; omens can be left out as a whole.
    total = collections.Counter()
    for kind in ["anniversary", "fixed", "weekday", "friday13", "easter", "omen"]:
        part, _, part_kinds = parse(export(tool, folder, year, kind), year, what + " " + kind)
        check(len(part_kinds) <= 1, "%s: --kinds %s gives %r" % (what, kind, part_kinds))
        for d, c in part.items():
            total.update({(d, s): n for s, n in c.items()})
    check(total == collections.Counter({(d, s): n for d, c in by_day.items() for s, n in c.items()}),
          what + ": the kinds do not add up to the whole")
    _, _, no_omens = parse(export(tool, folder, year, "anniversary,fixed,weekday,friday13,easter"),
                           year, what)
    check(OMEN_CATEGORY not in no_omens and sum(no_omens.values()) > 0, what + ": without omens")
    print("%s: %d events on %d days agree with the day-book" %
          (what, sum(kinds.values()), len(by_day)))


def bad_arguments(tool, folder):
    for args in (["--ics"], ["--ics", "next"], ["--ics", "1500"], ["--ics", "10000"],
                 ["--ics", "2027", "--kinds", "omen,birthdays"], ["--ics", "2027", "--kinds", ""],
                 ["--kinds", "omen"]):
        p = run(tool, ["--folder", folder] + args)
        check(p.returncode == 2 and p.stdout == b"" and "Использование:".encode() in p.stderr,
              "%r: exit %d, stdout %r" % (args, p.returncode, p.stdout[:80]))
    p = run(tool, ["--help"])
    check(p.returncode == 0 and "--ics ГОД".encode() in p.stdout and b"--kinds" in p.stdout, "--help")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--calendar", required=True, help="a calendar database to start from")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        folder = make_folder(os.path.join(tmp, "program"), args.calendar)
        try:
            bad_arguments(args.tool, folder)
            for year, rule in YEARS:
                round_trip(args.tool, folder, year, rule)
        except Failure as e:
            print("FAIL:", e, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
