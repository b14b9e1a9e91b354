#pragma once

#include "common/busyload.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A parallel compile of this project from scratch, as many jobs as cores, in a
// build folder of its own without ccache, given a while to get going. A
// compile that finishes is cleaned and started again, so the load lasts as
// long as it lives. Its users define VIRIRIV_SOURCE, the project's folder.
class Compile : public Load {
public:
    Compile()
    {
        start(QStringLiteral("cmake -S '%1' -B '%2' -G Ninja -DCMAKE_BUILD_TYPE=Debug && "
                             "while :; do CCACHE_DISABLE=1 cmake --build '%2' -j %3; "
                             "cmake --build '%2' --target clean; done")
                  .arg(QStringLiteral(VIRIRIV_SOURCE), folder_.path())
                  .arg(QThread::idealThreadCount()));
        QTest::qWait(20000);
    }

    // The build stops before its folder is removed.
    ~Compile() override { stop(); }

private:
    QTemporaryDir folder_;
};
