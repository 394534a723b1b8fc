#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/BaixaAPagar.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Confirma Baixa em Lote": the date, type, carrier and remark for every
// marked title; confirming pays them all in one transaction.
class TF_FinalBxLotePag final : public QDialog
{
    Q_OBJECT
public:
    TF_FinalBxLotePag(shell::IContextoDoMenu &contexto, QList<TituloDoLote> marcados, QWidget *parent = nullptr);
    ~TF_FinalBxLotePag() override;

    QLineEdit *baixa, *Edit1;
    QComboBox *tipo, *cbpor;
    QLabel *qtde, *total;
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();

private:
    shell::IContextoDoMenu &m_contexto;
    QList<TituloDoLote> m_marcados;
};

// "Baixa de Contas a Pagar (em lote)": lists open titles by due date,
// company and supplier; Space or a double click marks a title, a letter
// jumps to the first supplier starting with it; "Baixar" confirms the
// marked ones.
class TF_BaixaLotePag final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit TF_BaixaLotePag(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin, *Edit1;
    QLabel *stfor, *marcados;
    QComboBox *cbemp, *cbempcad;
    QPushButton *SpeedButton1, *BitBtn1, *BitBtn4, *BitBtn3;
    QTableWidget *DBGrid1;

    // Shows the confirmation, true when it paid (modal by default); tests
    // replace it.
    std::function<bool(TF_FinalBxLotePag &)> confirmar;

    void Edit1Exit();
    void BitBtn1Click();
    void marcar();
    void BitBtn4Click();

    const QList<TituloDoLote> &lista() const { return m_lista; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pintar(int linha);
    void contar();

    QList<TituloDoLote> m_lista;
};

} // namespace vx::finance::forms
