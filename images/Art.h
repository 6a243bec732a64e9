#pragma once
// The game's own art at the screen's pixels. Every built-in picture NAME has a twin NAME@2X of
// twice its size for screens of a device pixel ratio from 1.5 up; a twin that is not there is
// stood in for by the picture scaled smoothly up.
#include <string>
#include <string_view>

#include "images/Bitmap.h"
#include "images/ResourceStore.h"

// Device pixels per logical pixel the art is drawn at: 2 from a ratio of 1.5, else 1. A
// fractional screen gets the nearer art scaled smoothly by the painter.
int ArtScaleFor(double devicePixelRatio);

// The asset name of picture name at scale: name itself at 1, "NAME@2X" at 2.
std::string ScaledArtName(std::string_view name, int scale);

// The name the store holds for name at scale: the twin when it is there, else name.
std::string StoredArtName(const ResourceStore& store, std::string_view name, int scale);

// src resampled to width x height: a tent filter, widened when shrinking so every source pixel
// counts. Never repeats pixels in blocks, as a plain doubling would.
Bitmap ResizeSmooth(const Bitmap& src, int width, int height);

// src scaled smoothly by scale (1 leaves it as it is).
void ScaleSmoothly(Bitmap& bitmap, int scale);

// The built-in JPEG picture name at scale, through the store's prefetch like LoadJpegResource.
// At 1 only name is ever decoded.
void LoadArtResource(const ResourceStore& store, std::string_view name, int scale, Bitmap& bitmap);
