#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "controller/panel_store.h"
#include "fields/field_catalogue.h"
#include "map_writer.h"

// Edits of a map's records as a map editor makes them, on the test map writer's recipe: fields
// read and written by their catalogue names, records inserted, erased and reordered with every
// field that names a record of their kind renumbered to follow.
namespace testmap {

using tessary::fields::RecordArea;

// A field of a record by name; the extra record is grown to its area's size when written.
std::int64_t GetField(const Record& record, Kind kind, RecordArea area, std::string_view name);
void SetField(Record& record, Kind kind, RecordArea area, std::string_view name,
              std::int64_t value);

// The base field of record index of kind.
std::int64_t Get(const MapRecipe& recipe, Kind kind, int index, std::string_view name);
void Set(MapRecipe& recipe, Kind kind, int index, std::string_view name, std::int64_t value);

// The records of a map file, read by the program's decoder, as a recipe that writes them back
// (the sky table comes out empty).
MapRecipe RecipeOf(std::span<const std::uint8_t> file);

// The map written from recipe, as the program's decoder loads it into a panel store.
std::unique_ptr<tessary::Map> MapOf(const MapRecipe& recipe);

// Rewrites every field, in every record, that names a record of kind (an index below count
// that is not the field's value for no record) as newIndex(old); a negative new index writes
// the field's value for no record.
void RenumberReferences(MapRecipe& recipe, Kind kind, int count,
                        const std::function<std::int64_t(std::int64_t)>& newIndex);

// Inserts record at index; references to later records follow them.
void InsertRecord(MapRecipe& recipe, Kind kind, int index, Record record);
// Erases record index; references to it name no record, references to later records follow
// them.
void EraseRecord(MapRecipe& recipe, Kind kind, int index);
// Puts old record order[k] at index k for every k; references follow.
void ReorderRecords(MapRecipe& recipe, Kind kind, const std::vector<int>& order);
void SwapRecords(MapRecipe& recipe, Kind kind, int first, int second);

// The sector whose walls include wall, or -1.
int SectorOfWall(const MapRecipe& recipe, int wall);
// Splits wall at (x, y), as an editor inserts a point: a copy of the wall, without an extra
// record, is inserted after it and starts at the point; the wall ends there, its sector holds
// one wall more. A two-sided wall's other side is split at the same point and the four walls
// paired again. Returns the new wall's index.
int SplitWall(MapRecipe& recipe, int wall, std::int32_t x, std::int32_t y);
// Deletes a sector with its walls, as an editor does; the walls on their other sides lose their
// partners.
void EraseSector(MapRecipe& recipe, int sector);
// Appends a sector with one wall per point (a closed loop, clockwise), the walls made from
// wallTemplate; returns the sector's index.
int AppendSector(MapRecipe& recipe, Record sector,
                 const std::vector<std::array<std::int32_t, 2>>& points,
                 const Record& wallTemplate);

}  // namespace testmap
