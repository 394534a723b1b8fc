/*
 * Builds a read-only detail window in its constructor: a heading, a grid over a model that the
 * caller provides, and a bar with the total and two buttons. The labels hold placeholder texts
 * until the caller replaces them. The export function is moved into the button's handler and lives
 * as long as that connection.
 */
#include "core/ui/Tf_detalheCons.h"

#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vx {

Tf_detalheCons::Tf_detalheCons(QAbstractItemModel *ds1, std::function<void(const QTableView &)> excel, QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("f_detalheCons"));
    setWindowTitle(QStringLiteral(".:: Detalhamento"));
    auto *raiz = new QVBoxLayout(this);
    lblcampo = new QLabel(QStringLiteral("Nome do Detalhe"), this);
    lblcampo->setObjectName(QStringLiteral("lblcampo"));
    raiz->addWidget(lblcampo);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("dbgrd1"));
    // setModel takes no ownership, so the model remains the caller's to delete.
    DBGrid1->setModel(ds1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(DBGrid1, 1);
    auto *barra = new QHBoxLayout;
    lbltotal = new QLabel(QStringLiteral("Total 0,00"), this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    barra->addWidget(lbltotal, 1);
    btnExcel = new QPushButton(QStringLiteral("Excel"), this);
    // Object names differ from the member names (btnExcel is "btn2", btnSair is "btn1"); findChild
    // and style sheet selectors go by these.
    btnExcel->setObjectName(QStringLiteral("btn2"));
    btnExcel->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btn1"));
    btnSair->setAutoDefault(false);
    barra->addWidget(btnExcel);
    barra->addWidget(btnSair);
    raiz->addLayout(barra);
    AplicaEstiloNasGrades(this);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // The office suite's export first; when it fails, the other suite's.
    connect(btnExcel, &QPushButton::clicked, this, [this, excel = std::move(excel)] {
        // An empty function makes the click do nothing; the fallback runs only when the export
        // throws Error.
        try {
            if (excel)
                excel(*DBGrid1);
        } catch (const Error &) {
            ExportaGradeParaCalc(DBGrid1);
        }
    });
}

} // namespace vx
