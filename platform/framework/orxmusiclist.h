#pragma once
// The background-music list of the framework, a small XML file:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <BackMusic>
//       <Music file="Kivora/Sounds/music/back1.mp3"/>
//       <Music file="Kivora/Sounds/music/back2.mp3"/>
//   </BackMusic>
//
// The root element is BackMusic; each Music child names one music file in
// its `file` attribute (single or double quotes; the entities &amp; &lt;
// &gt; &quot; &apos; are decoded). Comments, other elements and other
// attributes are skipped; a Music element without a file, or with an empty
// one, is skipped. The reader takes what it can from a damaged file and
// never reads past its end.
#include <string>
#include <vector>

class ORXMusicList {
public:
    // The music files in the order listed; empty without a BackMusic root.
    static std::vector<std::string> Parse(const std::string& xml);
    // Reads the list through the engine (packs first, then the file
    // system); empty when it cannot be read.
    static std::vector<std::string> Load(const char* pszPath);
};
