#include "platform/framework/orxfaceimages.h"

#include <string>

#include "platform/framework/orxhgeimage.h"

std::map<DWORD, ORXHgeImage*>& ORXFaceImages::Images() {
    // Never destroyed: the images outlive every view and stay reachable.
    static auto* images = new std::map<DWORD, ORXHgeImage*>();
    return *images;
}

ORXHgeImage* ORXFaceImages::Get(DWORD dwFaceID) {
    const DWORD dwFace = dwFaceID % kFaceCount;
    auto& images = Images();
    if (auto it = images.find(dwFace); it != images.end())
        return it->second;
    const std::string path = "Kivora/Images/face/face_" + std::to_string(dwFace) + ".png";
    ORXHgeImage* image = new ORXHgeImage(path.c_str(), true);
    ORXResource::Adopt(image);  // the cache's, not the application run's
    images.emplace(dwFace, image);
    return image;
}

int ORXFaceImages::GetLoadedCount() {
    return static_cast<int>(Images().size());
}

void ORXFaceImages::FreeAll() {
    // Pointers handed out by Get dangle after this.
    for (auto& [id, image] : Images())
        delete image;
    Images().clear();
}
