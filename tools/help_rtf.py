"""Writes cmark's document tree (cmark --to xml) as Rich Text for the Windows
help window's RichEdit, and the file the Windows program reads its help from.

cmark reads the Markdown, as it does for the page; this module only writes
what cmark has read, so Windows shows the help as the page and the desktop do.
The Rich Text is ours: a RichEdit shows it as Windows has no Markdown reader.

Blocks: headings (bold, larger, and marked with their outline level),
paragraphs, bullet and numbered lists (the marker and a tab, the text hanging
beside it), block quotes (indented), code blocks and spans (in the code face),
and thematic breaks (a rule). Raw HTML is left out, as cmark's HTML leaves it
out in its safe mode. Inlines: emphasis in italics, strong in bold, links
underlined and coloured, line breaks, images as their description.

The body face is written as FACE_TOKEN: the program puts in the face it sets
its own texts in, which it knows only when it runs.
"""
import xml.etree.ElementTree as ElementTree

FACE_TOKEN = "@FACE@"
FILE_TITLE = "Kestrune help, rendered for Windows"
CODE_FACE = "Consolas"
BODY_HALF_POINTS = 20  # 10 points
HEADING_HALF_POINTS = {1: 36, 2: 28, 3: 24, 4: 22, 5: 20, 6: 20}
INDENT_TWIPS = 480  # a list level or a quote
HANG_TWIPS = 240  # between a list marker and its text
LINK_COLOUR = 2  # of the colour table below

HEADER = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
          "{\\fonttbl{\\f0\\fnil " + FACE_TOKEN + ";}{\\f1\\fmodern " + CODE_FACE + ";}}"
          "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green64\\blue160;}"
          "\\f0\\fs%d " % BODY_HALF_POINTS)


def escape(text):
    """Text for Rich Text: its three special characters escaped, a tab as
    \\tab, and every character outside printable ASCII as \\uN? with N the
    signed UTF-16 unit, as RTF wants; the document stays plain ASCII."""
    out = []
    for c in text:
        if c in "\\{}":
            out.append("\\" + c)
        elif c == "\t":
            out.append("\\tab ")
        elif c in "\r\n":
            out.append(" ")
        elif " " <= c <= "~":
            out.append(c)
        elif ord(c) >= 0x80:
            data = c.encode("utf-16-le")
            for i in range(0, len(data), 2):
                unit = int.from_bytes(data[i:i + 2], "little", signed=True)
                out.append("\\u%d?" % unit)
    return "".join(out)


def local(element):
    """The element's name without cmark's namespace."""
    return element.tag.rpartition("}")[2]


class Writer:
    def __init__(self):
        self.parts = [HEADER]
        self.links = []  # (destination, text) in document order

    # ---- Inlines ----

    def inlines(self, element):
        return "".join(self.inline(child) for child in element)

    def inline(self, node):
        kind = local(node)
        if kind == "text":
            return escape(node.text or "")
        if kind == "softbreak":
            return " "
        if kind == "linebreak":
            return "\\line "
        if kind == "code":
            return "{\\f1 " + escape(node.text or "") + "}"
        if kind == "emph":
            return "{\\i " + self.inlines(node) + "}"
        if kind == "strong":
            return "{\\b " + self.inlines(node) + "}"
        if kind == "link":
            self.links.append((node.get("destination", ""), plain_text(node)))
            return "{\\ul\\cf%d " % LINK_COLOUR + self.inlines(node) + "}"
        if kind == "image":
            return self.inlines(node)  # its description, as a reader without pictures sees it
        if kind == "html_inline":
            return ""
        raise ValueError(f"cmark gave an inline this writer does not know: {kind}")

    # ---- Blocks ----

    def paragraph(self, text, indent, first=0, after=120, extra=""):
        self.parts.append("\\pard\\li%d\\fi%d\\sa%d%s %s\\par\n" % (indent, first, after, extra, text))

    def blocks(self, element, indent, tight=False, marker=None):
        """The blocks inside element at indent; marker, when given, stands
        before the first of them (a list item's)."""
        for child in element:
            kind = local(child)
            lead = ""
            first = 0
            if marker is not None:
                lead, first, marker = escape(marker) + "\\tab ", -HANG_TWIPS, None
            after = 60 if tight else 120
            tab = "\\tx%d" % indent if first else ""
            if kind == "paragraph":
                self.paragraph(lead + self.inlines(child), indent, first, after, tab)
            elif kind == "heading":
                level = int(child.get("level", "1"))
                size = HEADING_HALF_POINTS.get(level, BODY_HALF_POINTS)
                self.parts.append("\\pard\\li%d\\fi%d%s\\outlinelevel%d\\sb240\\sa120\\keepn"
                                  "\\b\\fs%d %s%s\\b0\\fs%d\\par\n"
                                  % (indent, first, tab, level - 1, size, lead, self.inlines(child), BODY_HALF_POINTS))
            elif kind == "list":
                self.list(child, indent)
            elif kind == "block_quote":
                if lead:
                    self.paragraph(lead, indent, first, after, tab)
                self.blocks(child, indent + INDENT_TWIPS)
            elif kind == "code_block":
                lines = (child.text or "").rstrip("\n").split("\n")
                text = "\\line ".join(escape(line) for line in lines)
                self.paragraph(lead + "{\\f1 " + text + "}", indent, first, after, tab)
            elif kind == "thematic_break":
                self.paragraph(lead, indent, first, after, tab + "\\brdrb\\brdrs\\brdrw10\\brsp20")
            elif kind == "html_block":
                if lead:
                    self.paragraph(lead, indent, first, after, tab)
            else:
                raise ValueError(f"cmark gave a block this writer does not know: {kind}")
        if marker is not None:  # an empty item: its marker alone
            self.paragraph(escape(marker), indent, -HANG_TWIPS, 60, "\\tx%d" % indent)

    def list(self, element, indent):
        tight = element.get("tight") == "true"
        ordered = element.get("type") == "ordered"
        number = int(element.get("start", "1"))
        delimiter = ")" if element.get("delim") == "paren" else "."
        for item in element:
            marker = f"{number}{delimiter}" if ordered else "\u2022"
            self.blocks(item, indent + INDENT_TWIPS, tight, marker)
            number += 1

    def finish(self):
        return "".join(self.parts) + "}"


def plain_text(element):
    """What a reader sees of an inline's content, without its marks."""
    out = []
    for node in element.iter():
        kind = local(node)
        if kind in ("text", "code"):
            out.append(node.text or "")
        elif kind in ("softbreak", "linebreak"):
            out.append(" ")
    return "".join(out)


def rtf_from_xml(xml):
    """(rtf, [(destination, text)]) for cmark's XML of one document."""
    root = ElementTree.fromstring(xml)
    if local(root) != "document":
        raise ValueError(f"cmark gave no document but {local(root)}")
    writer = Writer()
    writer.blocks(root, 0)
    rtf = writer.finish()
    # One line per page in the Windows file; RTF itself ignores line ends.
    return rtf.replace("\n", ""), writer.links


def link_target(destination):
    """A destination as one word: the file's fields are split at spaces."""
    return "".join("%%%02X" % b if b <= 0x20 or b == 0x25 or b >= 0x7F else chr(b)
                   for b in destination.encode("utf-8"))


def windows_help_file(pages):
    """The file the Windows program reads, for [(language, rtf, links)]
    (language None for a help without language lines):

        Kestrune help, rendered for Windows
        page en                 a page, and the language it is in
        link #ja 日本語          each link of the page: its target (one word,
                                 percent-encoded), a space, the text it shows
        rtf {\\rtf1 ...}         the page itself, on one line
        page ja
        ...

    UTF-8, each line ended by a line feed; platform/win32/WindowsHelpFile.h
    reads it."""
    lines = [FILE_TITLE]
    for language, rtf, links in pages:
        lines.append("page" + (" " + language if language else ""))
        for destination, text in links:
            lines.append("link " + link_target(destination) + " " + " ".join(text.split()))
        lines.append("rtf " + rtf)
    return "\n".join(lines) + "\n"
