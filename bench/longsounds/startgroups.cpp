/*
 * Measures how far apart sounds asked for in one tick start in a recording. found() turns each
 * mark of the given name into a group of opening positions, and print() reduces the groups to
 * medians, extremes and counts. Both use the band as an index, starts[band] going with
 * described[band], so groups handed to print() need a start for each name in described.
 */
#include "startgroups.h"

#include "figures.h"
#include "heard.h"

#include <algorithm>
#include <cstdio>

std::vector<StartGroups::Group> StartGroups::found(const Played& played, const char* name, int bands)
{
    if (!played.recordedWhole)
        return {};
    const std::vector<Mark> marks = played.named(name);
    const double done = played.named("done").front().ms;
    std::vector<Group> groups;
    for (size_t i = 0; i < marks.size(); ++i) {
        Group group;
        group.asked = played.sampleAt(marks[i].ms);
        const long to = long(played.sampleAt(i + 1 < marks.size() ? marks[i + 1].ms : done));
        // The search begins MarkLate before the mark, so a start may lie before `asked`, and the
        // windows of neighbouring groups overlap by that much.
        for (int band = 0; band < bands; ++band)
            group.starts.push_back(Heard::openingAt(played.samples, long(group.asked) - MarkLate, to, band));
        groups.push_back(std::move(group));
    }
    return groups;
}

void StartGroups::print(const char* title, const std::vector<Group>& groups, const std::vector<const char*>& described)
{
    const size_t bands = described.size();
    std::vector<double> spreads;
    std::vector<double> firstLate;
    std::vector<std::vector<double>> afterFirst(bands);
    std::vector<int> unheard(bands);
    for (const Group& group : groups) {
        for (size_t band = 0; band < bands; ++band)
            unheard[band] += group.starts[band] < 0;
        // One opening not heard keeps the whole group out of the times, where -1 would pass for a
        // position. The miss is already counted above, and groups.size() in the printed line still
        // includes the group.
        if (std::find(group.starts.begin(), group.starts.end(), -1) != group.starts.end())
            continue;
        // Starts of 1000, 1100, 950 and 1200 give a spread of 250 samples and, after band 0, +100,
        // -50 and +200: a band may lead the first.
        const auto [first, last] = std::minmax_element(group.starts.begin(), group.starts.end());
        spreads.push_back(samplesMs(double(*last - *first)));
        firstLate.push_back(samplesMs(double(group.starts[0]) - group.asked));
        for (size_t band = 1; band < bands; ++band)
            afterFirst[band].push_back(samplesMs(double(group.starts[band] - group.starts[0])));
    }
    const auto over = std::count_if(spreads.begin(), spreads.end(), [](double ms) { return ms > samplesMs(PieceSamples); });
    std::printf("    %s, %zu groups: spread of the starts median %.2f ms, max %.2f ms, %td more than a piece (%.1f ms)",
                title, groups.size(), median(spreads), maximum(spreads), over, samplesMs(PieceSamples));
    for (size_t band = 0; band < bands; ++band) {
        if (unheard[band] > 0)
            std::printf("; %s not heard %d times", described[band], unheard[band]);
    }
    std::printf("\n");
    for (size_t band = 1; band < bands; ++band) {
        const std::vector<double>& ms = afterFirst[band];
        std::printf("      %s started after the %s: median %.2f ms, min %.2f ms, max %.2f ms\n", described[band],
                    described[0], median(ms), ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()), maximum(ms));
    }
    std::printf("      the %s heard after its statement's mark (upper bound): median %.1f ms, max %.1f ms\n", described[0],
                median(firstLate), maximum(firstLate));
}
