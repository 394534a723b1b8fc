#pragma once

#include "core/entities/TT_VENDAS.h"
#include "core/util/QtForward.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace vx {
class TT_NFS;
}

namespace vx::nfe {
class TSaidaDANFe;
class TVIVoNFe;
class TVIVoNFeDANFCEFR;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The PDF copy of an authorised NFC-e, named by its key, into the folder of
// its XML. A note issued in EPEC gets the protocol line of the state's answer
// for its key, asked through `componente` (configured for the note); without
// one, or without an answer, no copy is made.
void GerarPdfDaNFCe(const TT_NFS &nfs, nfe::TVIVoNFeDANFCEFR &relatorio, nfe::TVIVoNFe *componente = nullptr);
// The same copy through the terminal's DANFCe layout, as the counter files it
// after each authorisation; a failure is only logged (the note is authorised).
void ArquivarPdfDaNFCe(const TT_NFS &nfs, const QString &sistema, nfe::TVIVoNFe *componente = nullptr);
// The copy's system line: the product's name, " - " and its web address
// (the maker's site setting).
QString LegendaDoSistema(const QString &sistema);

// "Escolha o Documento Fiscal:": after a sale saved in fiscal mode, NFC-e
// writes its invoice rows and issues it (off the user-interface thread,
// the status band telling where it is); NF-e opens the invoice screen on
// the sale. Once the sale is saved it is left only through one of the two
// buttons; asked before the save (escolher), Esc and the close button take
// the cashier back with nothing written.
class TF_CancItemOuCupom final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CancItemOuCupom(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CancItemOuCupom() override;

    enum class Documento { NFCe, NFe };

    // Shows the dialog for the sale and gives it back as written.
    TT_VENDAS execute(const TT_VENDAS &venda);
    // The choice alone, for a sale not yet saved: the buttons' checks run,
    // nothing is written; empty when the cashier went back.
    std::optional<Documento> escolher(const TT_VENDAS &venda);
    // The document chosen before, for the sale now saved: the NFC-e is
    // issued at once in the dialog, the NF-e screen opens on the sale.
    TT_VENDAS emitirEscolhido(const TT_VENDAS &venda, Documento documento);
    // The same without the modal loop, for a caller that waits itself.
    void preparar(const TT_VENDAS &venda);
    const TT_VENDAS &venda() const { return m_venda; }
    // The invoice row of the last NFC-e issue (0 before one).
    int nota() const { return m_nota; }
    // Where the fiscal component trusts the authority's server (tests).
    QString arquivoCA;
    // Where the DANFCe's report goes (the spooler or its preview when null).
    nfe::TSaidaDANFe *saidaDoDanfe = nullptr;

    QLabel *Label1;
    QPushButton *btnNFCe;
    QPushButton *btnNFe;
    QLabel *status;

    void btnNFCeClick();
    void btnNFeClick();

signals:
    // The issue ended (authorised or not); the dialog then closes.
    void emissaoConcluida(bool autorizada);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void emitir(int nota, bool descontoItem);
    // The window of the screen that opened the choice (the counter).
    QWidget *janelaDoBalcao() const;
    // How the run ended (autorizada, em contingência or neither) and the
    // failure that stopped it, if any: one message for the cashier.
    void concluir(bool autorizada, bool contingencia, const QString &falha);
    void habilitar(bool sim);
    // The DANFCe of the issued note, after the worker ended.
    void imprimirNaTela(int nota, int danfePor, const QString &arquivoDanfe);

    shell::IContextoDoMenu &m_contexto;
    TT_VENDAS m_venda;
    int m_nota = 0;
    bool m_emitindo = false;
    // Asked before the sale is saved: the buttons only choose.
    bool m_soEscolher = false;
    std::optional<Documento> m_escolha;
    // Shared with the worker of an issue, so it outlives the dialog's last call.
    std::shared_ptr<nfe::TVIVoNFe> m_componente;
};

} // namespace vx::sales
