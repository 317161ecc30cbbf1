/*
 * Gives each object a table slot on construction and frees it on destruction. An id pairs the
 * slot's index with its generation, and lookup answers only when both fit. Removal raises the
 * generation, so a reused slot does not answer to its former id: after {5, 1} is removed, the
 * slot's next object gets {5, 2}.
 */
#include "engine/core/Object.h"

namespace gallop {

Object::Object() : id_(ObjectTable::add(this)) {}
Object::Object(const Object&) : id_(ObjectTable::add(this)) {}
Object& Object::operator=(const Object&) {
    return *this;
}
// Runs after the derived destructors, so the id still resolves while they work.
Object::~Object() {
    ObjectTable::remove(id_);
}

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    // Slot 0 stays empty so that a zero id is always null.
    static std::vector<Slot> table(1);
    return table;
}

std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> list;
    return list;
}

ObjectId ObjectTable::add(Object* object) {
    auto& table = slots();
    auto& free = freeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(table.size());
        table.emplace_back();
    }
    table[index].object = object;
    return {index, table[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    auto& table = slots();
    // A stale or repeated removal must stop here, or the index would be listed free twice and
    // handed to two objects.
    if (id.index == 0 || id.index >= table.size() || table[id.index].generation != id.generation) return;
    table[id.index].object = nullptr;
    // Skip generation 0 on wrap so a default-made id can never match a live slot.
    if (++table[id.index].generation == 0) table[id.index].generation = 1;
    freeList().push_back(id.index);
}

Object* ObjectTable::lookup(ObjectId id) {
    auto& table = slots();
    if (id.index >= table.size()) return nullptr;
    const Slot& slot = table[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::liveCount() {
    return slots().size() - 1 - freeList().size();
}

} // namespace gallop
