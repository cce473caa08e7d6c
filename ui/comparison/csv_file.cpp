// The comparison's schedules as a CSV file.
// SPDX-License-Identifier: MIT
#include "csv_file.h"

#include "comparison_csv.h"
#include "schedule_csv.h"

namespace tavrelo::comparison {

std::string ComparisonScheduleCsv(const ComparisonInput& input) {
    std::string out(kUtf8ByteOrderMark);
    ComparisonCsvScratch scratch;
    AppendComparisonCsv(out, input, scratch);
    return out;
}

}  // namespace tavrelo::comparison
