#pragma once

#include "core/shell/ImportacaoDeNFe.h"
#include "core/util/QtForward.h"
#include "fiscal/nfe/component/ConferenciaDaAutorizacao.h"
#include "stock/purchasing/ImportacaoDaNFe.h"

#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}
namespace vx::nfe {
class PainelSefaz;
}

namespace vx::stock {

// "Importar arquivos XML das Notas de Entrada": a supplier's NF-e file is
// checked and read, its items associated with the store's products (by hand
// where the automatic association missed), and the invoice recorded as a
// pre-received entry note that goods receipt concludes. The rules live in
// ImportacaoDaNFe; this screen shows the invoice and takes the user's
// corrections ("FATOR X", the associations).
class TF_ImpXmlNFEnt : public QWidget, public shell::IImportacaoDeNFe
{
    Q_OBJECT

public:
    explicit TF_ImpXmlNFEnt(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ImpXmlNFEnt() override;

    // The invoice on screen (none before a file was read).
    const std::optional<NFeDoFornecedor> &Nota() const { return m_nota; }

    // The button beside the path: the file dialog, then the file chosen read.
    void EscolherArquivo();
    // Reads the file named in the path edit.
    void LerXmlDaNota();
    // Reads a text (a document downloaded from the distribution) from memory.
    void CarregarXmlDaSefaz(const QString &xml);
    // Records the invoice on screen; returns its NrReq and announces it.
    // Failures raise with their message.
    int ImportarNota();
    // For the recipient-manifest screen: reads the text and records it,
    // letting every refusal reach the caller.
    int ImportarXmlDaSefaz(const QString &xml) override;
    // "Limpar".
    void LimparTela();
    // The item association typed in "Associar ao Item:" (Enter).
    void AssociarItem();
    // "F2" beside the association.
    void PesquisarProduto();
    // "v Area SEFAZ" / "> Area SEFAZ".
    void MostrarAreaSefaz(bool aberta);
    // The supplier registered for the issuer of the invoice on screen (its
    // CNPJ and state registration, "ISENTO" when it has none); 0: none yet.
    // Looked up again whenever the invoice row becomes current.
    int Fornecedor() const { return m_fornecedor; }
    // The pop-up menu of the SEFAZ list and of the invoice grid as it opens
    // from `origem` (grdSefaz or DBGrid1): its items shown and enabled for
    // that grid's row.
    QMenu *MenuDe(QTableWidget *origem);
    // Paints the invoice row by the manifest the company registered for its
    // key (none: the grid's own colours).
    void ColorirNota();

    // How the invoice is consulted at the authority before it is recorded
    // (the tests give their own); by default through the company's
    // component, on a worker with a progress window.
    using Conferencia = std::function<nfe::ConferenciaDaAutorizacao(const NFeDoFornecedor &)>;
    void DefinirConferencia(Conferencia conferir) { m_conferir = std::move(conferir); }

Q_SIGNALS:
    // An invoice was recorded as entry note `nrreq` of company `cdemp`.
    void notaImportada(int nrreq, int cdemp);
    // "Sair": the hosting page is to be removed.
    void fechada();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarTela();
    void mostrarNota();
    void mostrarItemAtual();
    void itemEditado(int linha, int coluna);
    void notaEditada(int linha, int coluna);
    void lerComTratamento(const std::function<NFeDoFornecedor()> &ler);
    void criarMenuSefaz();
    void procurarFornecedor();
    // The keys a manifest from the menu works on.
    QStringList chavesDaOrigem() const;
    AmbienteDoRecebimento ambiente() const;

    nfe::ConferenciaDaAutorizacao conferirNaSefaz(const NFeDoFornecedor &nota);

    shell::IContextoDoMenu &m_contexto;
    Conferencia m_conferir;
    std::optional<NFeDoFornecedor> m_nota;
    int m_fornecedor = 0;
    bool m_preenchendo = false;
    QTableWidget *m_origem = nullptr;

public:
    QLineEdit *edtCaminhoDaPasta = nullptr;
    QPushButton *btnAlternarSefaz = nullptr;
    nfe::PainelSefaz *pnlSefaz = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QTableWidget *DBGrid1 = nullptr; // the invoice
    QTableWidget *DBGrid2 = nullptr; // its items, editable
    QPushButton *btnImportar = nullptr, *btnLimparTela = nullptr, *btnCarregarXml = nullptr, *btnSair = nullptr;
    QCheckBox *chkNfOutra = nullptr;
    QLabel *lbCodigo = nullptr, *lbtotalProdutos = nullptr, *lbDeitem = nullptr;
    QLabel *lbSefaz = nullptr; // what the authority said of the invoice at its last recording
    QLineEdit *edtCDItem = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QMenu *PopupMenuSefaz = nullptr;
};

} // namespace vx::stock
