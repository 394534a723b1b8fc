#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ConsultasDoAtendimento.h"
#include "registers/service/AgendaDeSeguimento.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// The agenda's lines as the grid shows them: the stripes, the colours of
// state and lateness, and the marks.
class ModeloDaAgenda final : public QAbstractTableModel
{
public:
    explicit ModeloDaAgenda(QObject *dono = nullptr) : QAbstractTableModel(dono) {}

    void Definir(QList<LinhaDaAgenda> linhas, const QDate &hoje);
    const QList<LinhaDaAgenda> &Linhas() const { return m_linhas; }
    const LinhaDaAgenda *Linha(int i) const { return i >= 0 && i < m_linhas.size() ? &m_linhas.at(i) : nullptr; }
    void Marcar(int i);
    int Marcadas() const;

    static const QStringList &Titulos();
    // The font colour of a line (invalid: the grid's own).
    QColor CorDaLetra(int linha) const;
    QColor Fundo(int linha) const;

    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(Titulos().size()); }
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<LinhaDaAgenda> m_linhas;
    QList<int> m_dias, m_zebra;
};

// "Agendamentos de Clientes (Follow up)": the follow-ups of t_ligcli by
// period, customer, user, operator, status, origin, reason and place, with
// their counts, colours and notes, the marks, the printed list and the
// actions on a line.
class Tf_ConsAgendamento final : public QDialog
{
    Q_OBJECT
public:
    Tf_ConsAgendamento(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_ConsAgendamento() override;

    void FormShow();
    void BitBtn1Click();
    // "Imprimir": the list into "Relatorio.pdf" of the program's folder (an
    // old one replaced), opened with the desktop's viewer.
    void BitBtn3Click();
    void cdcliExit();
    void SpeedButton3Click();
    void ContinuarLinha();
    void SpeedButton5Click();
    void SpdBtCancelarClick();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton1Click();
    void BitBtn4Click();
    // How the printed list is opened (the desktop's default program unless
    // a test says otherwise).
    std::function<bool(const QString &arquivo)> AbrirArquivo;
    void graficoClick();
    // The line of `autocod` chosen in the grid, when listed.
    void SelecionarLinha(int autocod);

    ModeloDaAgenda &modelo() { return *m_modelo; }
    FiltroDaAgenda Filtro() const;

    QLineEdit *ini = nullptr, *fin = nullptr, *cdcli = nullptr, *Edatendimento = nullptr;
    QComboBox *CBUSU = nullptr, *cboper = nullptr, *ComboBox1 = nullptr, *cbst = nullptr, *cbbairro = nullptr,
              *cbcidade = nullptr, *cbzona = nullptr, *cbrota = nullptr, *cbsistema = nullptr, *cbTecnico = nullptr,
              *cbempcad = nullptr;
    QRadioButton *rbData = nullptr, *rbLancamento = nullptr, *rbEfetivacao = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *lbEscolhidos = nullptr, *Label10 = nullptr, *lbAtendimentos = nullptr, *lbResolvidos = nullptr,
           *lbPendentes = nullptr;
    QCheckBox *ckFantasia = nullptr, *ckNoContas = nullptr;
    QPushButton *btF2 = nullptr, *BitBtn1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton5 = nullptr,
                *SpdBtCancelar = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton1 = nullptr,
                *BitBtn4 = nullptr, *grafico = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    const LinhaDaAgenda *atual() const;
    // The selected line when it may still be changed and the user confirmed
    // `pergunta`; null otherwise (a resolved one is refused with its message).
    const LinhaDaAgenda *alteravelConfirmada(const QString &pergunta);
    void mostrarNotas();
    // A double click or space marks the line (or clears its mark) and goes
    // on to the next one.
    void marcarEAvancar(int linha);
    void contar();
    void consultarCliente();
    // A code chosen in a lookup put in the customer box.
    void escolherCliente(const QString &codigo);
    void preencherLista(QComboBox *caixa);
    AgendaDeSeguimento agenda();
    // One change of the selected line: its refusal shown, or `feito` told and
    // the list searched again.
    void alterarEReconsultar(const std::function<void()> &alterar, const QString &feito);

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    ModeloDaAgenda *m_modelo = nullptr;
    int m_empresaDoCliente = 0;
    bool m_mostrado = false;
};

// "Clientes Inativos no Período": the customers the agenda found without a
// follow-up; a double click or Enter hands the customer to the agenda,
// which reschedules for it.
class TF_CliNaoAtendido final : public QDialog
{
    Q_OBJECT
public:
    TF_CliNaoAtendido(QList<ClienteSemAtendimento> clientes, QWidget *dono = nullptr);

    QTableWidget *qview = nullptr;
    std::optional<ClienteSemAtendimento> escolhido;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolher();
    QList<ClienteSemAtendimento> m_clientes;
};

} // namespace vx::registers
