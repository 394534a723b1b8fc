#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/RequisicoesDeLojas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Requisição de Itens": the requisition lines between stores, filtered by
// supplying store, number, product, user, period and status; opens the
// registration, writes lines off and cancels them after the supervisor's
// release, and prints what the logged store has to supply.
class Tf_reqitem : public QDialog
{
public:
    explicit Tf_reqitem(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Listar(); // "OK"
    void Incluir();
    void Baixar();
    void Cancelar();
    void Imprimir();
    const QList<LinhaDeRequisicao> &Linhas() const { return m_linhas; }
    // The last printout's rows ("REQ. CÓDIGO QTDE").
    const QList<QStringList> &Impressas() const { return m_impressas; }

    QLineEdit *cbemp3 = nullptr, *pedido = nullptr, *Edit3 = nullptr, *ini = nullptr, *fin = nullptr;
    QLabel *lbemp = nullptr, *lbSolicitante = nullptr, *lbLoja = nullptr, *lbObs = nullptr;
    QComboBox *cbusu = nullptr, *cbst = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn4 = nullptr,
                *BitBtn3 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::optional<FiltroDeRequisicoes> filtro();
    void mostrar();
    void linhaAtual();
    const LinhaDeRequisicao *atual() const;
    void preencherUsuarios();
    void mudar(MudancaDaRequisicao mudanca);

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    QList<LinhaDeRequisicao> m_linhas;
    QList<QStringList> m_impressas;
};

} // namespace vx::stock
