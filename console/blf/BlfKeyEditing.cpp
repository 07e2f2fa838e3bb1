#include "console/blf/BlfKeyEditing.h"

#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"

namespace pultora {

void BlfKeyEditing::Refresh_BLF_Tasten() { m_pages.Refresh_BLF_Tasten(); }

void BlfKeyEditing::SetPageResizerAttached(QWidget* page, bool attached)
{
    if (auto* blf = qobject_cast<frm_Blf*>(page))
        blf->setResizerAttached(attached);
}

} // namespace pultora
