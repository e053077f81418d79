"""Checks the installed menu entry and AppStream metadata key by key against
what the install must give: each key's value from the table below, and no
key in the entry that the table does not know. desktop-file-validate and
appstreamcli only check that the files are well formed; a Terminal=true or
an Exec that names another program passes them.

Usage: check_menu_entry.py <prefix> <application id> <upstream version>
Prints one line a fault and exits with 1 if there is any."""
import configparser
import sys
import xml.etree.ElementTree as ElementTree

ANY = object()  # present and not empty; its wording is free

# The command the launcher installs, which takes no arguments: the game reads none.
COMMAND = "kestrune"
# The window's title.
NAME = "Kestrune"
CATEGORIES = ["Game", "ArcadeGame"]


def desktop_entry_keys(app_id):
    """[Desktop Entry] key -> its value, or ANY."""
    return {
        "Type": "Application",
        "Name": NAME,
        "Name[ja]": NAME,
        "GenericName": "Arcade Game",
        "GenericName[ja]": "アーケードゲーム",
        "Comment": "Fire shots up a ladder lottery at the enemies falling from the night sky",
        "Comment[ja]": "あみだくじを登る弾で、夜空から降ってくる敵を撃ち落とす",
        "Icon": app_id,
        "Exec": COMMAND,
        "Terminal": "false",
        "Categories": ";".join(CATEGORIES) + ";",
        "Keywords": ANY,
        "Keywords[ja]": ANY,
        # Window lists match the window to the entry by its X class: the program's name.
        "StartupWMClass": COMMAND,
    }


def metainfo_keys(app_id, version):
    """Key of metainfo_values -> its value, or ANY."""
    return {
        "id": app_id,
        "name": NAME,
        "summary": "Fire shots up a ladder lottery at falling enemies",
        "summary[ja]": "あみだくじを登る弾で、降ってくる敵を撃ち落とす",
        "developer_name": ANY,
        "metadata_license": "CC0-1.0",
        "project_license": "MIT",
        "launchable[desktop-id]": app_id + ".desktop",
        "provides/binary": COMMAND,
        "categories/category": ";".join(CATEGORIES),
        # The newest release comes first.
        "releases/release": version,
    }


def metainfo_values(root):
    """The component's plain elements as key -> text: the path below the
    component, "[lang]" for a translation, "[type]" for a launchable, a
    release by its version; repeated keys' values joined by ";" in order."""
    values = {}

    def add(key, value):
        values[key] = values[key] + ";" + value if key in values else value

    for child in root:
        if child.tag in ("description", "content_rating", "recommends", "releases"):
            continue
        if len(child):
            for grandchild in child:
                add(f"{child.tag}/{grandchild.tag}", (grandchild.text or "").strip())
            continue
        key = child.tag
        lang = child.get("{http://www.w3.org/XML/1998/namespace}lang")
        if lang:
            key += f"[{lang}]"
        if child.tag == "launchable":
            key += f"[{child.get('type')}]"
        add(key, (child.text or "").strip())
    releases = root.find("releases")
    if releases is not None and len(releases):
        values["releases/release"] = releases[0].get("version", "")
    return values


def compare(what, expected, found, faults, extra_allowed):
    for key, value in expected.items():
        if key not in found:
            faults.append(f"{what}: {key} is missing")
        elif value is ANY:
            if not found[key]:
                faults.append(f"{what}: {key} is empty")
        elif found[key] != value:
            faults.append(f"{what}: {key} is '{found[key]}', not '{value}'")
    if not extra_allowed:
        for key in found:
            if key not in expected:
                faults.append(f"{what}: {key}={found[key]} is a key the entry must not have")


def check(prefix, app_id, version):
    faults = []
    desktop = f"{prefix}/share/applications/{app_id}.desktop"
    # Keys as written (Name[ja] stays itself), values as written: no % interpolation.
    entry = configparser.ConfigParser(interpolation=None, strict=True, delimiters=("=",), comment_prefixes=("#",))
    entry.optionxform = str
    try:
        with open(desktop, encoding="utf-8") as f:
            entry.read_file(f)
    except (OSError, configparser.Error) as error:
        return [f"{desktop}: cannot be read: {error}"]
    if entry.sections() != ["Desktop Entry"]:
        faults.append(f"{desktop}: its groups are {entry.sections()}, not only [Desktop Entry]")
    if entry.has_section("Desktop Entry"):
        compare(desktop, desktop_entry_keys(app_id), dict(entry["Desktop Entry"]), faults, extra_allowed=False)

    metainfo = f"{prefix}/share/metainfo/{app_id}.metainfo.xml"
    try:
        root = ElementTree.parse(metainfo).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return faults + [f"{metainfo}: cannot be read: {error}"]
    compare(metainfo, metainfo_keys(app_id, version), metainfo_values(root), faults, extra_allowed=True)
    return faults


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    faults = check(*sys.argv[1:])
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
