/*
 * Registers the three master data windows under their titles, each built by windowWithContext from
 * its window type; two of the names match the titles those windows set themselves.
 */
#include "masterdata/masterdatawindows.h"

#include "masterdata/companyinfowindow.h"
#include "masterdata/productchangewindow.h"
#include "masterdata/productdatawindow.h"
#include "ui/common/windowregistry.h"

namespace varnok::ui {

void registerMasterDataWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("公司信息"), windowWithContext<CompanyInfoWindow>());
    registry.add(QStringLiteral("新增数据"), windowWithContext<ProductDataWindow>());
    registry.add(QStringLiteral("成品变更记录"), windowWithContext<ProductChangeWindow>());
}

}  // namespace varnok::ui
