#!/usr/bin/env python3
"""Packs the page twice: one self-contained HTML file, and a folder for a static web server.

pack.py --page DIR --program breakeven.js --icon PNG... --node NODE --single OUT.html --site OUTDIR

The page's template (DIR/index.html) names its files relative to itself; breakeven.js (with its
.wasm beside it) is the program emscripten linked. Both downloads get its scripts minified by
minify.js, run by NODE. See README.md for what the template may hold.
"""

import argparse
import base64
import gzip
import hashlib
import html
import html.parser
import json
import os
import pathlib
import re
import shutil
import subprocess

PROGRAM_SCRIPT = "breakeven.js"
MANIFEST = "breakeven.webmanifest"

# Both downloads allow nothing but what the page itself carries: its scripts, compiling its
# WebAssembly, its styles and images; the site also fetches its .wasm and reads its manifest.
SITE_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
               "img-src 'self'; connect-src 'self'; manifest-src 'self'; "
               "base-uri 'none'; form-action 'none'")


class Element:
    """One element of the template that names a file: where it lies in the text and what it names."""

    def __init__(self, tag, attrs, start, end):
        self.tag, self.attrs, self.start, self.end = tag, dict(attrs), start, end


class TemplateReader(html.parser.HTMLParser):
    """Finds the charset meta and the elements that name files, with their spans in the text."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
        self.text = text
        self.charset_end = None
        self.elements = []
        self.open_script = None
        self.feed(text)
        self.close()

    def position(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def handle_starttag(self, tag, attrs):
        start = self.position()
        end = start + len(self.get_starttag_text())
        names = dict(attrs)
        if tag == "meta" and names.get("charset", "").lower() == "utf-8":
            self.charset_end = end
        elif tag == "script":
            self.open_script = Element(tag, attrs, start, None)
        elif tag == "link" and names.get("rel") in ("stylesheet", "icon"):
            self.elements.append(Element(tag, attrs, start, end))
        elif tag == "img" and "src" in names:
            self.elements.append(Element(tag, attrs, start, end))

    def handle_data(self, data):
        if self.open_script and "src" not in self.open_script.attrs and data.strip():
            raise SystemExit("pack.py: the template has an inline script; the policy forbids it")

    def handle_endtag(self, tag):
        if tag == "script" and self.open_script:
            script, self.open_script = self.open_script, None
            if "src" in script.attrs:
                if set(script.attrs) != {"src"}:
                    raise SystemExit("pack.py: a script is named by src alone, at the end of the "
                                     "body: an inlined script runs where it stands")
                script.end = self.text.index(">", self.position()) + 1
                self.elements.append(script)


def png_width(path):
    return int.from_bytes(path.read_bytes()[16:20], "big")  # IHDR's first field


def data_address(path):
    return "data:image/png;base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def start_tag(tag, attrs):
    return f"<{tag}" + "".join(
        f' {name}="{html.escape(value)}"' if value is not None else f" {name}"
        for name, value in attrs.items()) + ">"


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def inline_safe(text, closing, name):
    # Inside a <script>, "<!--" can make a later "</script>" part of the script.
    for sequence in (closing, "<!--"):
        if sequence in text.lower():
            raise SystemExit(f"pack.py: {name} holds '{sequence}', which would change where its "
                             "element ends")
    return text


def minified(script, node):
    # terser from Debian's node-terser, which a node that is not Debian's does not look for.
    paths = os.pathsep.join(filter(None, [os.environ.get("NODE_PATH"), "/usr/share/nodejs"]))
    return subprocess.run([node, str(pathlib.Path(__file__).with_name("minify.js"))],
                          input=script, stdout=subprocess.PIPE, encoding="utf-8", check=True,
                          env={**os.environ, "NODE_PATH": paths}).stdout


class Page:
    def __init__(self, page_dir, program, node):
        self.page_dir = page_dir
        self.program = program
        self.node = node
        self.scripts = {}
        self.template = (page_dir / "index.html").read_text(encoding="utf-8")
        self.reader = TemplateReader(self.template)
        if self.reader.charset_end is None:
            raise SystemExit('pack.py: the template needs <meta charset="utf-8"> in its head')

    def file(self, name):
        if name == PROGRAM_SCRIPT and self.program:
            return self.program
        path = self.page_dir / name
        if "/" in name or ":" in name or not path.is_file():
            raise SystemExit(f"pack.py: the template names {name}, not a file beside it")
        return path

    def script(self, name):
        """A script of the page as the downloads carry it: minified, once for both."""
        if name not in self.scripts:
            text = self.file(name).read_text(encoding="utf-8")
            if name == PROGRAM_SCRIPT and 'Module["instantiateWasm"]' not in text:
                raise SystemExit("pack.py: the program is linked without instantiateWasm among "
                                 "its INCOMING_MODULE_JS_API: it would look for its .wasm")
            self.scripts[name] = minified(text, self.node)
        return self.scripts[name]

    @staticmethod
    def named(element):
        return element.attrs.get("src") or element.attrs.get("href")

    def rewritten(self, replace, head):
        """The template with each element as replace() makes it, then head() after the charset
        meta (last, so that it can name what the replacements hold)."""
        pieces, at = [], self.reader.charset_end
        for element in sorted(self.reader.elements, key=lambda e: e.start):
            pieces += [self.template[at:element.start], replace(element)]
            at = element.end
        pieces.append(self.template[at:])
        return self.template[:self.reader.charset_end] + head() + "".join(pieces)

    def stylesheet_with_images(self, name, image):
        # Its comments are the developer's: the browser is sent the rules alone.
        css = re.sub(r"/\*.*?\*/\s*", "", self.file(name).read_text(encoding="utf-8"), flags=re.S)
        return re.sub(r"url\(\s*['\"]?([^'\")]+)['\"]?\s*\)",
                      lambda m: f'url("{image(m.group(1))}")', css)


def wasm_loader(program):
    """The script that hands the program its WebAssembly: its script asks
    Module.instantiateWasm for its instance instead of fetching a file it cannot fetch. The
    WebAssembly, gzipped in base64, is inflated as it is compiled, and compiled from the start, away
    from the page's thread, while the page reads the program's script."""
    wasm = gzip.compress(program.with_suffix(".wasm").read_bytes(), 9, mtime=0)
    return ("var Module=(()=>{"
            "const text=\"" + base64.b64encode(wasm).decode("ascii") + "\";"
            # The browser's own decoder where it has one; mapping a function over the text
            # (Uint8Array.from) would take ten times as long as this loop.
            "let bytes=Uint8Array.fromBase64?.(text);"
            "if(!bytes){const s=atob(text);bytes=new Uint8Array(s.length);"
            "for(let i=0;i<s.length;++i)bytes[i]=s.charCodeAt(i)}"
            "const wasm=new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));"
            "const compiled=WebAssembly.compileStreaming(new Response(wasm,"
            "{headers:{'Content-Type':'application/wasm'}}));"
            "return{instantiateWasm(imports,ready){"
            "compiled.then(module=>WebAssembly.instantiate(module,imports)"
            ".then(instance=>ready(instance,module))).catch(e=>console.error(e));return{}}}})();")


def pack_single(page, out):
    """One file: every script, stylesheet and image inside, the WebAssembly too."""
    scripts, styles = ([wasm_loader(page.program)] if page.program else []), []

    def replace(element):
        name = page.named(element)
        if element.tag == "script":
            scripts.append(inline_safe(page.script(name), "</script", name))
            return f"<script>{scripts[-1]}</script>"
        if element.attrs.get("rel") == "stylesheet":
            css = page.stylesheet_with_images(name, lambda image: data_address(page.file(image)))
            styles.append(inline_safe(css, "</style", name))
            return f"<style>{styles[-1]}</style>"
        key = "src" if element.tag == "img" else "href"
        return start_tag(element.tag, {**element.attrs, key: data_address(page.file(name))})

    def head():
        policy = ("default-src 'none'; script-src " + " ".join(map(source_hash, scripts)) +
                  " 'wasm-unsafe-eval'; style-src " +
                  (" ".join(map(source_hash, styles)) or "'none'") +
                  "; img-src data:; base-uri 'none'; form-action 'none'")
        # The loader goes before the first of the page's own scripts: right after the policy.
        loader = f"\n<script>{scripts[0]}</script>" if page.program else ""
        return f'\n<meta http-equiv="Content-Security-Policy" content="{policy}">' + loader

    out.write_text(page.rewritten(replace, head), encoding="utf-8")


def manifest(icons):
    return {
        "name": "breakeven",
        "short_name": "breakeven",
        "description": "Break-even (cost-volume-profit) calculator for pricing a tour",
        "lang": "ru",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "icons": [{"src": f"icons/{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
                  for size in icons],
    }


def pack_site(page, icons, out):
    """A folder: the page with its files as they are, the WebAssembly beside, and a manifest."""
    if out.exists():
        shutil.rmtree(out)
    (out / "icons").mkdir(parents=True)
    copied = set()

    def copy(name):
        if name not in copied:
            shutil.copyfile(page.file(name), out / name)
            copied.add(name)
        return name

    def replace(element):
        copy(page.named(element))
        if element.tag == "script":
            (out / page.named(element)).write_text(page.script(page.named(element)),
                                                   encoding="utf-8")
        if element.attrs.get("rel") == "stylesheet":
            css = page.stylesheet_with_images(page.named(element), copy)
            (out / page.named(element)).write_text(css, encoding="utf-8")
        return page.template[element.start:element.end]

    def head():
        # The WebAssembly is fetched while the page and the program's script still load, instead
        # of once the script runs.
        preload = ('\n<link rel="preload" href="breakeven.wasm" as="fetch" type="application/wasm"'
                   ' crossorigin>') if page.program else ""
        return (f'\n<meta http-equiv="Content-Security-Policy" content="{SITE_POLICY}">'
                f'\n<link rel="manifest" href="{MANIFEST}">' + preload)

    (out / "index.html").write_text(page.rewritten(replace, head), encoding="utf-8")
    if page.program:
        shutil.copyfile(page.program.with_suffix(".wasm"), out / "breakeven.wasm")
    sizes = []
    for icon in icons:
        sizes.append(png_width(icon))
        shutil.copyfile(icon, out / "icons" / f"{sizes[-1]}.png")
    (out / MANIFEST).write_text(json.dumps(manifest(sorted(sizes)), separators=(",", ":")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--program", type=pathlib.Path, help="none for a page without one")
    parser.add_argument("--icon", type=pathlib.Path, action="append", default=[])
    parser.add_argument("--node", required=True, help="node, which runs minify.js")
    parser.add_argument("--single", type=pathlib.Path, required=True)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    args = parser.parse_args()
    page = Page(args.page, args.program, args.node)
    pack_single(page, args.single)
    pack_site(page, args.icon, args.site)


if __name__ == "__main__":
    main()
