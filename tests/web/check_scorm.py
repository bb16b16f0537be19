#!/usr/bin/env python3
"""Checks the SCORM 1.2 package of `make scorm` against the site it was made
from: imsmanifest.xml at the zip's root, a manifest a SCORM 1.2 platform
reads (schemaversion 1.2, one SCO whose launch page is in the zip), and every
file of the site in it, unchanged, and listed as the SCO's.

Usage: tests/web/check_scorm.py ZIP SITE_DIR
"""

import re
import sys
import zipfile
import xml.etree.ElementTree as ET
from pathlib import Path

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"


def problems(zip_path, site):
    z = zipfile.ZipFile(zip_path)
    names = {n for n in z.namelist() if not n.endswith("/")}
    if "imsmanifest.xml" not in names:
        yield "no imsmanifest.xml at the zip's root"
        return
    try:
        root = ET.fromstring(z.read("imsmanifest.xml"))
    except ET.ParseError as error:
        yield f"imsmanifest.xml is not well-formed: {error}"
        return
    if root.tag != CP + "manifest":
        yield f"the root element is {root.tag}, not an IMS content package's manifest"
    if root.findtext(f"{CP}metadata/{CP}schema") != "ADL SCORM":
        yield "metadata/schema is not 'ADL SCORM'"
    if root.findtext(f"{CP}metadata/{CP}schemaversion") != "1.2":
        yield "metadata/schemaversion is not 1.2"

    resources = {r.get("identifier"): r for r in root.iter(CP + "resource")}
    scos = [r for r in resources.values() if r.get(ADLCP + "scormtype") == "sco"]
    if len(scos) != 1:
        yield f"{len(scos)} resources with adlcp:scormtype=\"sco\", not one"
        return
    sco = scos[0]
    launch = sco.get("href")
    if launch not in names:
        yield f"the launch page {launch!r} is not in the zip"

    organizations = root.find(CP + "organizations")
    default = organizations.get("default") if organizations is not None else None
    chosen = [o for o in root.iter(CP + "organization") if o.get("identifier") == default]
    items = [i for o in chosen for i in o.iter(CP + "item")]
    if not chosen:
        yield f"the default organization {default!r} does not exist"
    elif [i.get("identifierref") for i in items] != [sco.get("identifier")]:
        yield "the default organization does not have one item that launches the SCO"

    listed = {f.get("href") for f in sco.iter(CP + "file")}
    for href in sorted(listed - names):
        yield f"the manifest lists {href}, which is not in the zip"

    site_files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    if "index.html" not in site_files:
        yield f"{site} has no index.html: not a built site"
    for f in site_files:
        if f not in names:
            yield f"{f} of the site is not in the zip"
        elif z.read(f) != (site / f).read_bytes():
            yield f"{f} differs from the site's"
        if f not in listed:
            yield f"{f} is not listed as a file of the SCO"
    for f in sorted(names - set(site_files) - {"imsmanifest.xml"}):
        yield f"{f} is in the zip but not in the site"

    # What the page loads and what the service worker keeps for offline use.
    if launch in names:
        page = z.read(launch).decode("utf-8")
        for ref in re.findall(r'(?:src|href)="([^"#:]+)"', page):
            if ref not in names:
                yield f"{launch} refers to {ref}, which is not in the zip"
    if "sw.js" in names:
        kept = re.findall(r"'([^']+\.[a-z0-9]+)'", z.read("sw.js").decode("utf-8"))
        for ref in kept:
            if ref.startswith(("zentora-", "http")):
                continue
            if ref not in names:
                yield f"sw.js keeps {ref}, which is not in the zip"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = list(problems(Path(sys.argv[1]), Path(sys.argv[2])))
    for p in found:
        print(f"check_scorm: {p}", file=sys.stderr)
    if found:
        sys.exit(1)
    print(f"check_scorm: {sys.argv[1]} is a SCORM 1.2 package of the whole site")


if __name__ == "__main__":
    main()
