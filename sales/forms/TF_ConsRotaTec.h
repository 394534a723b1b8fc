#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/RotasTecnicas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Consultar Rota Técnica": routes found, the visits of the route under the
// cursor, the listing of the visits and the second copy of a route sheet.
class TF_ConsRotaTec final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsRotaTec(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();    // "Consultar"
    void SegundaVia();   // "2ª via"
    void Lista();        // "Lista"

    QComboBox *cbempresa;
    QLineEdit *ini, *fin, *edtTecnico, *edtRota, *edtOS, *edtCliente;
    QLabel *lbTecnico, *lbCliente;
    QTableWidget *gradeRotas, *gradeVisitas;
    // The title and "Atendimentos" panels, in the theme's secondary colour.
    QFrame *pnTitulo, *pnAtendimentos;
    QPushButton *btTecnico, *btCliente, *btConsultar, *btFechar, *btSegundaVia, *btLista;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    relatorios::FiltroDeRotas filtro() const;
    void mostrarVisitas();
    void pesquisar(QLineEdit *campo);

    shell::IContextoDoMenu &m_contexto;
    relatorios::ListaDeCancelados m_rotas;
};

} // namespace vx::sales
