#include "workingfolder.h"

#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"

#include <QDir>

CWorkingFolder::CWorkingFolder() : m_oldCwd(QDir::currentPath()) {
    if (m_dir.isValid())
        QDir::setCurrent(m_dir.path());
    ResetCityTable();
}

CWorkingFolder::~CWorkingFolder() {
    QDir::setCurrent(m_oldCwd);
    ResetCityTable();
    AdoptTrack(nullptr);
}
