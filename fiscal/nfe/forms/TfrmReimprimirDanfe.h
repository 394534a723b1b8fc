#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"

#include <QWidget>

#include <functional>
#include <memory>

class QFileDialog;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class TSaidaDANFe;
class TVIVoNFe;

// "Consultar NF-e": the DANFE of an NF-e or the DANFCe of an NFC-e the
// company issued, printed, previewed or written as PDF again from the
// authorised file of the sent folder (or one the clerk picks). A note
// issued in DPEC contingency asks the authority for its protocol first, off
// the screen's thread. A cancelled note prints with the "NF-e CANCELADA"
// mark, its authorised file notwithstanding. Nothing is written to the
// database.
class TfrmReimprimirDanfe : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmReimprimirDanfe(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TfrmReimprimirDanfe() override;

    // The component of each reprint (default: the fiscal settings).
    void setFabricaDeComponente(FabricaDeComponente fabrica) { m_fabrica = std::move(fabrica); }
    // Where the prepared DANFE goes (default: the program's preview and spooler).
    void setSaidaDoDanfe(TSaidaDANFe *saida) { m_saida = saida; }
    // "Selecione a NFE": the file chosen when the sent folder has none; empty when cancelled.
    using EscolhaDeArquivo = std::function<QString(const QString &pastaInicial)>;
    void setEscolhaDeArquivo(EscolhaDeArquivo escolha) { m_escolha = std::move(escolha); }
    // The dialog the default choice shows: "Selecione a NFE", its filters,
    // started in `pastaInicial`.
    static std::unique_ptr<QFileDialog> DialogoDoArquivo(QWidget *dono, const QString &pastaInicial);

    void Edit1Exit();
    void edNotaExit();
    void rbNFCeClick();
    void rbNFeClick();
    void Timer1Timer();
    // "&Reimprimir".
    void btnSituacaoNFeClick();
    bool Ocupado() const { return m_ocupado; }
    // The PDF files of the last "Gerar PDF", one per line.
    const QString &UltimoPdf() const { return m_ultimoPdf; }

Q_SIGNALS:
    void reimpressaoConcluida();

private:
    void montar();
    void buscarChave(bool nfce);
    bool nfce() const;
    QString pastaDoModelo() const;
    bool carregar(TVIVoNFe &componente);
    void imprimir(TVIVoNFe &componente, const QString &protocolo);
    void terminar(bool gerado);

    shell::IContextoDoMenu &m_contexto;
    FabricaDeComponente m_fabrica;
    TSaidaDANFe *m_saida = nullptr;
    EscolhaDeArquivo m_escolha;
    std::shared_ptr<TVIVoNFe> m_componente;
    bool m_ocupado = false;
    QString m_ultimoPdf;

public:
    QLineEdit *Edit1 = nullptr, *edNota = nullptr, *EditNFeSituacao = nullptr, *EditQtdDanfe = nullptr;
    QRadioButton *rbNFCe = nullptr, *rbNFe = nullptr;
    QButtonGroup *rdgOpcoesDanfe = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *btnSituacaoNFe = nullptr, *btn_fechar = nullptr;
    QLabel *status = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace vx::nfe
