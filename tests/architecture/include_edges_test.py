#!/usr/bin/env python3
"""The include-edge check: the game's own tree is clean, and each kind of fault in the fixture
tree is reported on its own line."""

import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(HERE.parent.parent / "tools"))
import include_edges  # noqa: E402


class IncludeEdges(unittest.TestCase):
    def test_the_source_tree_includes_only_across_allowed_edges(self):
        self.assertEqual(include_edges.check(HERE.parent.parent / "src"), [])

    def test_each_forbidden_or_unknown_include_is_reported(self):
        expected = [
            'engine/runtime/Upward.cpp:2: engine/runtime may not include flow ("flow/GameManager.h")',
            'flow/PastTheApi.cpp:3: flow may not include engine/runtime ("engine/runtime/Engine.h")',
            'vehicle/Sideways.cpp:2: vehicle may not include flow ("flow/GameManager.h")',
            'vehicle/Sideways.cpp:3: "vehicle/Nowhere.h" is not a header under src/',
        ]
        self.assertEqual(include_edges.check((HERE / "fixtures" / "src").resolve()), expected)

    def test_the_table_of_edges_has_no_cycle(self):
        self.assertTrue(include_edges.acyclic(include_edges.ALLOWED))
        self.assertFalse(include_edges.acyclic({"a": ["b"], "b": ["a"]}))


if __name__ == "__main__":
    unittest.main()
