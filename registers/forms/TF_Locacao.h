#pragma once

#include "core/util/QtForward.h"
#include "registers/rentals/DadosDaLocacao.h"

#include <QDialog>
#include <QPointer>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Locação de Propriedades": a new rental contract of one property to a
// customer, with a guarantor, for a period of days or months; "Confirmar"
// saves it with its check list and writes its document.
class TF_Locacao final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Locacao(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_Locacao() override;

    // Shown without waiting, with the property of that kind already entered
    // (the consultation's "Alugar").
    void execute(rentals::TipoDePropriedade tipo, int codigo);

    void LimpaTela();
    void CarregaPropriedade();
    void QtdeLivres();
    void FinalPeloPeriodo();
    void PeriodoPeloFinal();
    void LocadorExit();
    void FiadorExit();
    void AtendenteExit();
    void ContaExit();
    void PortadorExit();
    void TipoDePagamentoExit();
    void MesmoDoCliente(bool marcado);
    // The equipment's address from its postal code ("CEP" search button).
    void BuscarCep();
    void ConfirmarClick();

    QTabWidget *pgcLocacao = nullptr;
    QWidget *tabImovel = nullptr, *tabAutomovel = nullptr, *tabEquipamento = nullptr;
    QComboBox *cbTipoPropriedade = nullptr, *cbTipoLocacao = nullptr, *cbTempo = nullptr;
    QLineEdit *edtPropriedade = nullptr, *edtLocador = nullptr, *edtFiador = nullptr, *edtValorUnitario = nullptr,
              *edtCaucao = nullptr, *edtAtendente = nullptr, *edtSenha = nullptr, *edtConta = nullptr,
              *edtPortador = nullptr, *edtTipoPagamento = nullptr;
    QLabel *lbPropriedade = nullptr, *lbLocador = nullptr, *lbFiador = nullptr, *lbAtendente = nullptr,
           *lbConta = nullptr, *lbPortador = nullptr, *lbTipoPagamento = nullptr, *lbLivres = nullptr,
           *lbTotal = nullptr;
    QDateTimeEdit *dtInicio = nullptr, *dtFinal = nullptr;
    QPushButton *btnNovo = nullptr, *btnConfirmar = nullptr;
    QLabel *Imagens[4] = {};
    // The party panels: "Locatário:", "Locador:", "Fiador:", their texts by caption.
    QHash<QString, QLabel *> Locatario, Locador, Fiador;
    QLineEdit *edtCartorioLocatario = nullptr, *edtCartorioLocador = nullptr, *edtCartorioFiador = nullptr;
    // The data tabs: their texts by caption.
    QHash<QString, QLabel *> DadosImovel, DadosAutomovel, DadosEquipamento;
    QCheckBox *chkArCondicionado = nullptr, *chkVidroEletrico = nullptr, *chkTetoSolar = nullptr,
              *chkBancoDeCouro = nullptr, *chkMesmoDoCliente = nullptr;
    QPlainTextEdit *memoImovel = nullptr, *memoAutomovel = nullptr, *memoEquipamento = nullptr;
    QLineEdit *edtCep = nullptr, *edtLogradouro = nullptr, *edtNumero = nullptr, *edtComplemento = nullptr;
    QPushButton *sbBuscarCep = nullptr;
    QComboBox *cbPais = nullptr, *cbEstado = nullptr, *cbCidade = nullptr, *cbBairro = nullptr;
    QListWidget *lstCheckList = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::optional<rentals::TipoDePropriedade> tipo() const;
    bool diaria() const;
    void mostrarTotal(int n);
    void mostrarParte(QHash<QString, QLabel *> &painel, const rentals::ParteDoContrato &p, bool comCep);
    void limparPainel(QHash<QString, QLabel *> &painel);
    void CarregaLocalidades();
    void CarregaFotos();
    void CarregaCheckList();
    void limparEnderecoDoEquipamento();
    bool ValidaTela() const;
    void consultarPropriedade();
    void consultarCliente(QLineEdit *destino);
    // The register `classe` (modal, or beside the screen), unless one of
    // that class is open already; the focus then goes back to `voltar`.
    void abrirCadastro(const QString &classe, QLineEdit *voltar, bool modal);
    QHash<QString, QPointer<QWidget>> m_cadastrosAbertos;

    shell::IContextoDoMenu &m_contexto;
    rentals::PropriedadeDaLocacao m_propriedade;
    rentals::ParteDoContrato m_dono, m_locador, m_fiador;
    QString m_codigoDaPropriedade, m_codigoDoLocador, m_codigoDoFiador;
    int m_atendente = 0, m_conta = 0, m_tipoPagamento = 0, m_portador = 0;
    bool m_mostrado = false;
};

} // namespace vx::registers
