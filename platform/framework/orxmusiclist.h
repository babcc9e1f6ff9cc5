#pragma once
// The background-music list of the framework, a small XML file:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <BackMusic>
//       <Music file="Kivora/Sounds/music/back1.mp3"/>
//       <Music file="Kivora/Sounds/music/back2.mp3"/>
//   </BackMusic>
//
// The top-level element BackMusic holds the list; each Music child names one
// music file in its `file` attribute (read with TinyXML: either quote, XML
// entities decoded). Comments, other elements and other attributes are
// skipped; a Music element without a file, or with an empty one, is skipped.
// A file TinyXML does not accept whole (cut short, tags left open) gives no
// music, and so does one nested deeper than kXmlMaxDepth (xml/xmldepth.h).
#include <string>
#include <vector>

class ORXMusicList {
public:
    // The music files in the order listed; empty without a BackMusic element.
    static std::vector<std::string> Parse(const std::string& xml);
    // Reads the list through the engine (packs first, then the file
    // system); empty when it cannot be read.
    static std::vector<std::string> Load(const char* pszPath);
};
