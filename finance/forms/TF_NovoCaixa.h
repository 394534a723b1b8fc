#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/LivroCaixaDoDia.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Livro Caixa": the cash book of one day, by company, carrier and user,
// with its balances (credits less debits), the cash and cheque split of a
// cash wallet, the entry maintenance, the day's closing, and the openers of
// the cheque, import, transfer and summary screens.
class TF_NovoCaixa final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_NovoCaixa(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_NovoCaixa() override;

    QComboBox *cbemp, *cbban, *cbusu;
    QCalendarWidget *MonthCalendar1;
    QTableWidget *DBGrid1;
    QLabel *Label2;
    QLabel *sldant, *totcre, *totdeb, *dia, *sldatu;
    QLabel *stValorDinhSaldAnt, *stChequeSaldAnt, *stDinCredito, *stCheqCredito, *stDinhDebito, *stCheqDebito,
        *stDinhSaldoAtual, *stChequeSaldoAtual;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10,
        *BitBtn11, *BitBtn12, *BitBtn13, *BitBtn14, *btTransferir;

    // Refresh ("MonthCalendar1Click").
    void Atualizar();
    void BitBtn1Click(); // Novo
    void BitBtn2Click(); // Alterar
    void BitBtn3Click(); // Excluir
    void BitBtn14Click(); // Fechar Mov
    void BitBtn9Click();  // Resumo Dia
    void BitBtn5Click();  // Resumo Geral
    void BitBtn4Click();  // Dup Baixadas
    void btTransferirClick();
    void BitBtn11Click(); // Depositar
    // F5, F6, F7 on the selected rows.
    void AlterarEmLote(ColunaEmLote coluna);
    void DBGrid1TitleClick(int coluna);

    // The view's filters; a company text that is no code is refused.
    FiltroDoCaixa filtro() const;
    const VisaoDoCaixa &visao() const { return m_visao; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The filters, or nothing after telling the user what is wrong with them.
    std::optional<FiltroDoCaixa> filtroOuAviso() const;
    void encherPortadores();
    void encherListaDePortadores();
    void encherEmpresas();
    void encherUsuarios();
    void abrir(const QString &classe, bool atualizarDepois);
    QList<qint64> selecionados() const;
    PortadoresPermitidos portadores() const;

    shell::IContextoDoMenu &m_contexto;
    // The screen's own connection: its writes commit on their own, apart
    // from any transaction of the main connection; freed with the screen.
    Session &ConexaoConsulta();
    std::unique_ptr<Session> m_conexao;
    std::unique_ptr<LivroCaixaDoDia> m_livro;
    VisaoDoCaixa m_visao;
    QString m_ordem;
    bool m_mostrado = false;
    // The day the view was last read for.
    QDate m_diaMostrado;
};

} // namespace vx::finance::forms
