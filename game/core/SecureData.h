#pragma once

namespace game {

// The base of the stored records: the version of the record's layout, so a reader knows which
// members an older record can vouch for.
struct SecureData {
    // 0 for a record that no setter has touched.
    int dataVersion = 0;

    // Every stored member by name, for the record files: visit(name, member).
    template <class Self, class Visit>
    static void VisitMembers(Self& data, Visit&& visit) {
        visit("dataVersion", data.dataVersion);
    }
};

}  // namespace game
