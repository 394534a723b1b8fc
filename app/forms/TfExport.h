#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// "Exportação de dados": the screen's data, the columns marked for export,
// into a spreadsheet whose sheet the user names. Each OK writes a new
// workbook (sheets "Pasta11", "Pasta12" … for the proposed name) and offers
// to open it; the dialog stays open until "Cancelar" or Esc.
class TfExport final : public QDialog
{
    Q_OBJECT
public:
    TfExport(shell::IContextoDoMenu &contexto, const QAbstractItemModel &DataSet1, const QList<int> &colunas,
             QWidget *parent = nullptr);

    QLabel *tela2;
    QLineEdit *edNomDst;
    QPushButton *sbconfirmar;
    QPushButton *sbcancelar;
    int ContPlan = 0;

    void ParaExcel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const QAbstractItemModel &m_dados;
    QList<int> m_colunas;
};

} // namespace vx::app::forms
