#!/usr/bin/env python3
"""The browser edition as a SCORM 1.2 package for a learning platform such as
Moodle: the assembled site as one SCO (index.html reports to the platform's
runtime, web/site/lms.js), with imsmanifest.xml at the zip's root.

Usage: web/package_scorm.py SITE_DIR ZIP VERSION
"""

import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import quoteattr

# The same bytes for the same site, whenever it is packed.
FIXED_TIME = (2000, 1, 1, 0, 0, 0)


def manifest(files, version):
    listed = "\n".join(f"      <file href={quoteattr(f)}/>" for f in files)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="zentora" version={quoteattr(version)}
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="zentora-kursus">
    <organization identifier="zentora-kursus">
      <title>Zentora</title>
      <item identifier="zentora-traening" identifierref="zentora-side" isvisible="true">
        <title>Zentora – navne og formler</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="zentora-side" type="webcontent" adlcp:scormtype="sco" href="index.html">
{listed}
    </resource>
  </resources>
</manifest>
"""


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, target, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    if not (site / "index.html").is_file():
        sys.exit(f"package_scorm.py: {site} has no built site; run 'make web-build' first")
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    partial = target.with_name(target.name + ".part")
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as z:
        def add(name, data):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)

        add("imsmanifest.xml", manifest(files, version).encode("utf-8"))
        for f in files:
            add(f, (site / f).read_bytes())
    partial.replace(target)
    print(f"scorm: {target} ({len(files)} files)")


if __name__ == "__main__":
    main()
