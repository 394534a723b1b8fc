#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>

namespace vx {

// ".:: Detalhamento": a title, a total and a grid over the caller's data,
// with "Sair" and "Excel". The caller keeps its data and sets the labels;
// `excel` exports the grid (the main form's spreadsheet export).
class Tf_detalheCons : public QDialog
{
    Q_OBJECT

public:
    Tf_detalheCons(QAbstractItemModel *ds1, std::function<void(const QTableView &)> excel, QWidget *dono = nullptr);

    QLabel *lblcampo = nullptr;
    QLabel *lbltotal = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnSair = nullptr, *btnExcel = nullptr;
};

} // namespace vx
