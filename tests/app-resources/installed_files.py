"""The files the program installs, wherever the package checks find them."""


def installed_files(app_id, icon_sizes):
    """The installed files as absolute paths; icon_sizes: the PNG sizes, comma-separated."""
    files = ["/usr/bin/Quendal", "/usr/share/doc/quendal/copyright",
             "/usr/share/doc/quendal/changelog.gz", "/usr/share/man/man1/quendal.1.gz",
             f"/usr/share/applications/{app_id}.desktop",
             f"/usr/share/metainfo/{app_id}.metainfo.xml",
             f"/usr/share/icons/hicolor/scalable/apps/{app_id}.svg"]
    return files + [f"/usr/share/icons/hicolor/{s}x{s}/apps/{app_id}.png"
                    for s in icon_sizes.split(",")]
