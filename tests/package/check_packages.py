#!/usr/bin/env python3
"""Checks the built packages against each other and against the sources:
the zip's contents, the exe inside it, the installer's product record, the
winget and Scoop manifests and SHA256SUMS, all of one version.

    check_packages.py --packages DIR --version X.Y.Z --source DIR --windres PROGRAM
"""

import argparse
import json
import os
import sys
import tempfile
import unittest
import uuid
import zipfile

import yaml

sys.dont_write_bytecode = True   # no cache files beside the sources
from package_files import PeFile, fixed_file_version, msi_table, resources, sha256  # noqa: E402

SHIPPED_FILES = ("zarnith.exe", "winner.wav", "loser.wav", "zarnith-rules.pdf", "LICENSE.txt")
# Names Zarnith in Windows Installer across all versions.
UPGRADE_CODE = "6EED474B-53D1-4B6F-9F3D-83A162218A2C"
PUBLISHER = "The Zarnith developers"
RT_MANIFEST = 24
RT_VERSION = 16

options = None


class Packages(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.name = "zarnith-%s-win64" % options.version
        cls.zip = os.path.join(options.packages, cls.name + ".zip")
        cls.msi = os.path.join(options.packages, cls.name + ".msi")
        winget = os.path.join(options.packages, "winget", "manifests", "z", "Zarnith", "Zarnith",
                              options.version)
        cls.winget = {}
        for kind, suffix in (("version", ""), ("installer", ".installer"),
                             ("defaultLocale", ".locale.en-US")):
            with open(os.path.join(winget, "Zarnith.Zarnith%s.yaml" % suffix)) as manifest:
                cls.winget[kind] = yaml.safe_load(manifest)
        with open(os.path.join(options.packages, "scoop", "zarnith.json")) as manifest:
            cls.scoop = json.load(manifest)

    def test_sha256sums_name_both_packages_with_their_hashes(self):
        with open(os.path.join(options.packages, "SHA256SUMS")) as sums:
            listed = dict(reversed(line.split("  ")) for line in sums.read().splitlines())
        self.assertEqual(listed, {self.name + ".zip": sha256(self.zip),
                                  self.name + ".msi": sha256(self.msi)})

    def test_zip_holds_the_game_in_one_folder_with_fixed_times(self):
        with zipfile.ZipFile(self.zip) as archive:
            entries = archive.infolist()
            self.assertEqual([entry.filename for entry in entries],
                             ["%s/%s" % (self.name, name) for name in SHIPPED_FILES])
            self.assertEqual(len({entry.date_time for entry in entries}), 1)
            if not os.environ.get("SOURCE_DATE_EPOCH"):
                self.assertEqual(entries[0].date_time, (2000, 1, 1, 0, 0, 0))
            self.assertTrue(all(entry.extra == b"" for entry in entries))
            licence = archive.read(self.name + "/LICENSE.txt")
        with open(os.path.join(options.source, "LICENSE"), "rb") as source:
            self.assertEqual(licence, source.read().replace(b"\n", b"\r\n"))

    def test_exe_in_zip_is_stripped_stamped_with_no_time_and_has_manifest_and_version(self):
        with tempfile.TemporaryDirectory() as scratch:
            with zipfile.ZipFile(self.zip) as archive:
                exe = archive.extract(self.name + "/zarnith.exe", scratch)
            with open(exe, "rb") as image:
                header = PeFile(image.read())
            self.assertEqual((header.symbol_table, header.symbols), (0, 0))
            self.assertEqual([name for name in header.section_names
                              if name.startswith(("/", ".debug"))], [])
            self.assertEqual(header.time_stamp, 0)
            found = resources(options.windres, exe, scratch)
        with open(os.path.join(options.source, "resources", "zarnith.manifest"), "rb") as source:
            self.assertEqual(found[(RT_MANIFEST, 1)], source.read())
        version = tuple(int(part) for part in options.version.split(".")) + (0,)
        self.assertEqual(fixed_file_version(found[(RT_VERSION, 1)]), version)
        self.assertIn(("ProductVersion\0" + options.version + "\0").encode("utf-16-le"),
                      found[(RT_VERSION, 1)])

    def test_installer_is_per_user_with_product_version_and_publisher(self):
        properties = {row["Property"]: row["Value"] for row in msi_table(self.msi, "Property")}
        self.assertEqual(properties["ProductName"], "Zarnith")
        self.assertEqual(properties["ProductVersion"], options.version)
        self.assertEqual(properties["Manufacturer"], PUBLISHER)
        # No ALLUSERS: a per-user installation, which needs no elevation.
        self.assertNotIn("ALLUSERS", properties)
        files = {row["FileName"].split("|")[-1] for row in msi_table(self.msi, "File")}
        self.assertEqual(files, set(SHIPPED_FILES))

    def test_installer_has_the_product_code_of_its_version(self):
        # A name-based UUID of the version, so that every build of a version
        # is one product to Windows Installer; the upgrade code never changes.
        properties = {row["Property"]: row["Value"] for row in msi_table(self.msi, "Property")}
        self.assertEqual(properties["UpgradeCode"], "{%s}" % UPGRADE_CODE)
        expected = uuid.uuid5(uuid.UUID(UPGRADE_CODE), options.version)
        self.assertEqual(properties["ProductCode"], "{%s}" % str(expected).upper())
        # A later version finds and removes this one; an earlier one is refused.
        upgrades = msi_table(self.msi, "Upgrade")
        self.assertEqual({(row["UpgradeCode"], row["ActionProperty"]) for row in upgrades},
                         {("{%s}" % UPGRADE_CODE, "WIX_UPGRADE_DETECTED"),
                          ("{%s}" % UPGRADE_CODE, "WIX_DOWNGRADE_DETECTED")})

    def test_winget_manifests_describe_both_packages_by_hash(self):
        for kind, manifest in self.winget.items():
            self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"],
                              manifest["ManifestType"]),
                             ("Zarnith.Zarnith", options.version, kind))
        self.assertEqual(self.winget["defaultLocale"]["Publisher"], PUBLISHER)
        installers = {entry["InstallerType"]: entry
                      for entry in self.winget["installer"]["Installers"]}
        self.assertEqual(sorted(installers), ["wix", "zip"])
        for kind, package in (("wix", self.msi), ("zip", self.zip)):
            entry = installers[kind]
            self.assertEqual(entry["InstallerUrl"].rsplit("/", 1)[-1], os.path.basename(package))
            self.assertEqual(entry["InstallerSha256"], sha256(package).upper())
            self.assertEqual(entry["Architecture"], "x64")
        self.assertEqual(installers["wix"]["Scope"], "user")
        nested = installers["zip"]["NestedInstallerFiles"][0]["RelativeFilePath"]
        with zipfile.ZipFile(self.zip) as archive:
            self.assertIn(nested.replace("\\", "/"), archive.namelist())

    def test_scoop_manifest_describes_the_zip_by_hash(self):
        package = self.scoop["architecture"]["64bit"]
        self.assertEqual(self.scoop["version"], options.version)
        self.assertEqual(package["url"].rsplit("/", 1)[-1], os.path.basename(self.zip))
        self.assertEqual(package["hash"], sha256(self.zip))
        with zipfile.ZipFile(self.zip) as archive:
            for target, _ in self.scoop["shortcuts"]:
                self.assertIn("%s/%s" % (self.scoop["extract_dir"], target), archive.namelist())


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--packages", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--windres", required=True)
    options, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
