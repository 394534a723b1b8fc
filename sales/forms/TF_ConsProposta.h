#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/consultation/ConsultaDePropostas.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The quote a picker handed over: its number and company, and whether all
// of its lines are to be taken.
struct PropostaEntregue
{
    qint64 cdorc = 0;
    int cdemp = 0;
    bool todosOsItens = false;
};

// "Propostas Emitidas": the recorded quotes by period, salesperson (with his
// password for users who may not see every quote), customer, line, status,
// company and vehicle reference; from the current one its mirror, its lines,
// its references, its contacts, the spreadsheet, the list report and its
// deletion. As a picker (`Escolher`) Enter or "Exportar" hands the quote over.
class TF_ConsProposta final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsProposta(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // The picker of the order screens, modal, opened with status filter
    // `situacao`: "N" at the sales counter (quotes not ordered yet), empty at
    // the order screen, which also takes up what is left of a quote already
    // ordered. The quote handed over, none when the dialog was closed any
    // other way.
    std::optional<PropostaEntregue> Escolher(const QString &situacao);

    void Consultar();   // "Ok"
    void Exportar();    // "Exportar" and Enter in the grid
    void Espelho();     // the quote's document
    void Imprimir();    // the list report
    void Excluir();
    void Itens();       // "Itens (F5)"
    void Referencias(); // "REF (F3)"
    void ParaExcel();
    void Contatos();
    const consulta::ListaDePropostas &Lista() const { return m_lista; }

    QComboBox *cbemp = nullptr, *cbven = nullptr, *cbst = nullptr;
    QLineEdit *ini = nullptr, *fin = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *ordcomp = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QLabel *lbTotal = nullptr;
    QPushButton *BitBtn4 = nullptr, *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *btEspelho = nullptr,
                *btFechar = nullptr, *btImprimir = nullptr, *btExcluir = nullptr, *btRef = nullptr, *btItens = nullptr,
                *btExportar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void reiniciar();
    void preencherVendedores();
    void mostrar();
    void linhaMudou();
    const consulta::PropostaListada *atual() const;
    consulta::FiltroDasPropostas filtro() const;

    shell::IContextoDoMenu &m_contexto;
    consulta::ListaDePropostas m_lista;
    std::optional<PropostaEntregue> m_entregue;
    bool m_escolha = false;
};

// "Itens da proposta nº": the quote's lines without raw materials, edited
// in place (number, unit, description, maker, weight, price) and deleted
// with confirmation; F6 shows the formula of a made item.
class TF_itsProp final : public QDialog
{
    Q_OBJECT
public:
    TF_itsProp(shell::IContextoDoMenu &contexto, qint64 cdorc, int cdemp, QWidget *dono = nullptr);

    void Formula();       // F6
    void ExcluirItem();   // Delete
    const QList<consulta::ItemDaProposta> &Itens() const { return m_itens; }

    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbqtd = nullptr;
    QPushButton *btFormula = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ler();
    void celulaAlterada(int linha, int coluna);
    void linhaMudou();

    shell::IContextoDoMenu &m_contexto;
    qint64 m_cdorc;
    int m_cdemp;
    QList<consulta::ItemDaProposta> m_itens;
    bool m_preenchendo = false;
};

} // namespace vx::sales
