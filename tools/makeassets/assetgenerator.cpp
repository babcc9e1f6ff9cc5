/*
 * Builds the data folder in a fixed order, directory, sounds, images, then the encoder's result,
 * and stops at the first step that fails, while still finishing the encoder once sounds have been
 * started.
 */
#include "tools/makeassets/assetgenerator.h"

#include <filesystem>

#include "tools/makeassets/imagemaker.h"
#include "tools/makeassets/mp3encoder.h"
#include "tools/makeassets/soundmaker.h"
#include "tools/makeassets/textpainter.h"

namespace makeassets {

bool AssetGenerator::run(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.outDir, ec);
    if (ec) {
        *error = "cannot create " + m_options.outDir + ": " + ec.message();
        return false;
    }
    // Sounds first: lame encodes in the background while the images are drawn.
    Mp3Encoder encoder(m_options.lamePath);
    SoundMaker sounds(m_options.outDir, encoder);
    if (!sounds.makeAll(error)) {
        // finish gets a throwaway string so that it cannot overwrite the message from makeAll.
        std::string ignored;
        encoder.finish(&ignored);
        return false;
    }
    TextPainter text(m_options.fontPath);
    bool ok = text.open(error);
    if (ok) {
        ImageMaker images(m_options.outDir, text);
        ok = images.makeAll(error);
    }
    std::string encodeError;
    // finish stands first in the condition so that it also runs when drawing failed; its message
    // is used only if nothing failed earlier.
    if (!encoder.finish(&encodeError) && ok) {
        *error = encodeError;
        ok = false;
    }
    return ok;
}

}  // namespace makeassets
