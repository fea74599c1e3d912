#!/usr/bin/env python3
"""The layer check over a copy of the tree: the clean copy passes, and each
kind of violation planted in it fails the check, naming the planted file.

Usage: check_layers_test.py ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
CHECK = os.path.join(ROOT, "scripts", "check_layers.py")


def tracked_files(root):
    """The tree's sources as git knows them (added ones too), or every file outside the build folders."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True).stdout
        return [p for p in out.decode().split("\0") if p and os.path.isfile(os.path.join(root, p))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames[:] = [d for d in dirnames if not d.startswith((".", "build"))]
            files += [os.path.relpath(os.path.join(dirpath, f), root) for f in filenames]
        return files


# (name, file, how it is changed: "append" a line or "replace" a text by another)
CASES = [
    ("QuotedUpInclude", "content/letter_code.cpp", "append", '#include "view/reading_view.h"'),
    ("AngleBracketedUpInclude", "view/line_layout.cpp", "append", "#include <shell/commands.h>"),
    ("IndentedUpInclude", "shell/commands.cpp", "append", '  #  include "app/command_table.h"'),
    ("RelativeUpInclude", "index/index_view.cpp", "append", '#include "../app/shutdown.h"'),
    ("SubsystemIncludesASibling", "dialogs/font_dialog.cpp", "append", '#include "index/index_view.h"'),
    ("RelativeUpIncludeInsidePlatform", "platform/draw/pixel_rows.cpp", "append", '#include "../ui/window_ops.h"'),
    ("IncludeThroughAMacro", "content/letter_code.cpp", "append", "#include QM_HEADER"),
    ("LinkUp", "view/CMakeLists.txt", "replace", ("CORE_LIBS qm_content", "CORE_LIBS qm_shell qm_content")),
    ("LinkUpThroughAVariable", "view/CMakeLists.txt", "append", "set(up shell)\ntarget_link_libraries(qm_view PUBLIC qm_${up})"),
    ("LinkOfAnUnknownVariable", "view/CMakeLists.txt", "append", "target_link_libraries(qm_view PUBLIC qm_${elsewhere})"),
    ("LinkUpThroughAHelper", "content/CMakeLists.txt", "replace",
     ("qm_folder_libraries(content CORE_LIBS qm_platform)", "qm_subsystem_libraries(content)")),
    ("UnknownName", "content/CMakeLists.txt", "replace", ("CORE_LIBS qm_platform", "CORE_LIBS qm_platform qm_contnet")),
    ("UnknownNameInAComment", "content/CMakeLists.txt", "append", "# qm_lettercode holds the conversion."),
    ("ProgramLinksTesting", "app/CMakeLists.txt", "replace",
     ("target_link_libraries(quenmoor PRIVATE qm_app_qt qm_book)",
      "target_link_libraries(quenmoor PRIVATE qm_app_qt qm_book qm_platform_testing)")),
    ("ProgramDeclaresATestBinary", "tools/render/CMakeLists.txt", "append",
     "qm_add_gtest(render_self_tests SOURCES render_main.cpp LIBS qm_view)"),
    ("PlatformAreaLinksUp", "platform/draw/CMakeLists.txt", "replace",
     ("CORE_LIBS qm_platform_base", "CORE_LIBS qm_platform_base qm_platform_ui")),
    ("PlatformAreaIncludesUp", "platform/base/heap.cpp", "append", '#include "platform/draw/device_context.h"'),
    ("PlatformAreaIncludesTesting", "platform/print/printer.cpp", "append",
     '#include "platform/testing/fixed_metrics_printer.h"'),
    ("TestLinksAboveItsSubject", "tests/output/CMakeLists.txt", "replace",
     ("LIBS qm_output\n", "LIBS qm_output qm_app\n")),
    ("TestIncludesAboveItsSubject", "tests/index/index_fixture.h", "append", '#include "app/shutdown.h"'),
    ("TestIncludesAHigherTestsFixture", "tests/output/output_fixture.h", "append",
     '#include "tests/app/reader_fixture.h"'),
    ("TestLinksTheWholePlatform", "tests/platform/ui/CMakeLists.txt", "replace",
     ("LIBS qm_platform_ui\n", "LIBS qm_platform\n")),
    ("BenchmarkLinksAboveItsSubject", "bench/store/CMakeLists.txt", "replace", ("LIBS qm_shell", "LIBS qm_app")),
    ("FuzzTargetIncludesAboveItsSubject", "fuzz/store/store_file_fuzz.cpp", "append",
     '#include "shell/settings_store.h"'),
    ("SourceFromAHigherFolder", "tests/content/CMakeLists.txt", "replace",
     ("article_run_test.cpp", "article_run_test.cpp ../../app/shutdown.cpp")),
    ("IncludeDirectoryIntoAFolder", "view/CMakeLists.txt", "append",
     "target_include_directories(qm_view PRIVATE ${PROJECT_SOURCE_DIR}/shell)"),
    ("TestAreaWithoutASubject", "tests/elsewhere/CMakeLists.txt", "create",
     "qm_add_gtest(elsewhere_tests SOURCES elsewhere_test.cpp LIBS qm_app)"),
    ("FolderInNoLayer", "extras/extra.cpp", "create", '#include "app/shutdown.h"'),
    ("LibraryDefinedTwice", "app/CMakeLists.txt", "append", "add_library(qm_view INTERFACE)"),
]


class LayerCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="layers-")
        cls.tree = os.path.join(cls.tmp, "tree")
        for path in tracked_files(ROOT):
            target = os.path.join(cls.tree, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, path), target)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def run_check(self):
        return subprocess.run([sys.executable, CHECK, self.tree], capture_output=True, text=True)

    def test_clean_copy_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_violation_fails_naming_its_file(self):
        for name, path, how, change in CASES:
            with self.subTest(name):
                full = os.path.join(self.tree, path)
                original = None
                if how == "create":
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    text = change + "\n"
                else:
                    with open(full, encoding="utf-8") as f:
                        original = f.read()
                    if how == "append":
                        text = original + change + "\n"
                    else:
                        old, new = change
                        self.assertIn(old, original, "the case plants nothing")
                        text = original.replace(old, new, 1)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
                try:
                    result = self.run_check()
                finally:
                    if original is None:
                        os.remove(full)
                    else:
                        with open(full, "w", encoding="utf-8") as f:
                            f.write(original)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(path + ":", result.stdout)


if __name__ == "__main__":
    unittest.main()
