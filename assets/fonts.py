"""Where the package's fonts come from.

The string tables name their fonts in their "setting" section as "fonts/<file>";
each such file is copied from the Debian font package listed here. The game also
opens three font files by fixed names, mapped below to the font that stands in.
"""

import os

FONT_ROOT = "/usr/share/fonts/truetype"

# file name in the package's fonts/ folder -> (file under FONT_ROOT, Debian package)
SOURCES = {
    "DejaVuSans.ttf": ("dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    "DejaVuSans-Bold.ttf": ("dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    "NotoSans-Regular.ttf": ("noto/NotoSans-Regular.ttf", "fonts-noto-core"),
    "NotoSans-Bold.ttf": ("noto/NotoSans-Bold.ttf", "fonts-noto-core"),
    "NotoSerif-Regular.ttf": ("noto/NotoSerif-Regular.ttf", "fonts-noto-core"),
    "NotoSansArabic-Bold.ttf": ("noto/NotoSansArabic-Bold.ttf", "fonts-noto-core"),
    "NotoNaskhArabic-Regular.ttf": ("noto/NotoNaskhArabic-Regular.ttf", "fonts-noto-core"),
    "NotoNaskhArabic-Bold.ttf": ("noto/NotoNaskhArabic-Bold.ttf", "fonts-noto-core"),
    "NotoKufiArabic-Bold.ttf": ("noto/NotoKufiArabic-Bold.ttf", "fonts-noto-core"),
    "titr.ttf": ("farsiweb/titr.ttf", "fonts-farsiweb"),
    # Used only to draw the logo's lettering.
    "NotoSansDisplay-Bold.ttf": ("noto/NotoSansDisplay-Bold.ttf", "fonts-noto-core"),
}

# Names the engine and game open directly. All three show text of any of the three
# languages (and names the player types), so they need Latin and Arabic script:
# DejaVu Sans has both, with the Persian letters and both sets of digits.
FIXED = {
    "fonts/default.ttf": "DejaVuSans.ttf",
    "fonts/arial.ttf": "DejaVuSans.ttf",
    "fonts/IRAN Sans.ttf": "DejaVuSans-Bold.ttf",
}


class MissingFont(Exception):
    pass


def system_font(file_name):
    """The installed file of a font listed in SOURCES."""
    relative, debian_package = SOURCES[file_name]
    path = os.path.join(FONT_ROOT, relative)
    if not os.path.isfile(path):
        raise MissingFont("the font %s is missing: install the Debian package %s" % (path, debian_package))
    return path


def source_of(package_name):
    """The installed file to copy for a package font name such as "fonts/titr.ttf"."""
    base = FIXED.get(package_name, os.path.basename(package_name))
    if not package_name.startswith("fonts/") or base not in SOURCES:
        raise MissingFont("no source is known for the font \"%s\"; add it to assets/fonts.py" % package_name)
    return system_font(base)
