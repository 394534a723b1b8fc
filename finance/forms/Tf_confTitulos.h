#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/ConferenciaDeTitulos.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Conferência de Titulos do Contas a Receber": the sales whose live titles
// do not match their payment condition, marked as reviewed one by one, with
// the order billing and the detailed receivables at hand.
class Tf_confTitulos final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_confTitulos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_confTitulos() override;

    QLineEdit *Edit1, *Edit2, *ini, *fin;
    QLabel *lbemp, *lbdocs;
    QCheckBox *CheckBox1, *CheckBox2;
    QTableWidget *DBGrid1;
    QPushButton *Button1, *Button2, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

    void Button2Click();   // "OK"
    void BitBtn2Click();   // "Imprimir"
    void BitBtn3Click();   // "Excel"
    void BitBtn5Click();   // "Faturar"
    void BitBtn6Click();   // "Detalhado"
    void Edit1Exit();
    // Double-click or space: the row's mark toggled and stored.
    void Marcar(int linha);
    const QList<VendaParaConferir> &Vendas() const { return m_vendas; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar();
    void abrirModal(const QString &classe, const std::function<void(QWidget *)> &preparar);

    shell::IContextoDoMenu &m_contexto;
    QList<VendaParaConferir> m_vendas;
    FiltroDaConferencia m_filtro;
};

} // namespace vx::finance::forms
