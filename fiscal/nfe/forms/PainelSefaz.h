#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class TVIVoNFe;

// "NF-e pendentes de manifestacao na SEFAZ": the company's received NF-e
// from the national distribution, the recipient's four events on the marked
// rows, and the full XML of a chosen note handed to the host. The same
// panel serves the goods-receipt import (the host reads the note into its
// grids) and the fiscal manifest screen (the host imports it). Every
// exchange runs on a worker with its own database connection; the panel
// stays usable meanwhile and says what it is doing.
class PainelSefaz : public QWidget
{
    Q_OBJECT

public:
    explicit PainelSefaz(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~PainelSefaz() override;

    // Whose panel it is. The goods-receipt import's (the default) says
    // "Pendentes na SEFAZ: n" after each consultation and asks a manifest's
    // justification in an input box; the manifest screen's shows the
    // distribution's whole account and reads the justification from its
    // own field `edtJustificativaSefaz`.
    enum class Uso { Importacao, Manifesto };
    void setUso(Uso uso);
    Uso uso() const { return m_uso; }

    // The component the exchanges use (default: one configured from the
    // fiscal settings for the current company).
    void setComponente(std::shared_ptr<TVIVoNFe> componente);
    // How a downloaded XML is checked before it is kept (schemas, roots).
    void setConfiguracaoDeLeitura(const TConfiguracaoNotasFiscais &config) { m_leitura = config; }
    // The host's use of a full XML ("Carregar nota escolhida", or the one
    // note released by a manifest). Its exceptions are shown.
    std::function<void(const QString &chave, const QString &xml)> AoCarregarNota;
    // When set, every full XML a manifest run saved goes here (instead of
    // the one note to AoCarregarNota); it returns the summary line of the key
    // (empty: the default line). Its exceptions end the run's summary.
    std::function<QString(const QString &chave, const QString &xml, const QString &arquivo)> AoSalvarXml;
    // The host's use of a double click on a pending row (none: the note
    // chosen is loaded, as "Carregar nota escolhida" does).
    std::function<void()> AoAbrirPendente;

    // The goods receipt recorded from a key, for a host that keeps them.
    struct RecebimentoDaNota
    {
        int nrreq = 0;
        QString status;
    };
    using Localizador = std::function<std::optional<RecebimentoDaNota>(const QString &chave)>;
    // With a localizador the grid also shows, after "Ok", whether each note
    // has its receipt ("Local" S/N), the receipt's number and status, and
    // the document's kind; the columns follow the receipts as they change.
    void setLocalizador(Localizador localizador);
    // The receipt columns read again (the host recorded or removed one).
    void AtualizarRecebimentosLocais();

    void ConsultarPendentes();
    void ManifestarMarcadas(); // with the combo's event
    void Manifestar(TipoDeManifesto tipo);
    // The event on these keys only (a note chosen from a menu).
    void ManifestarChaves(TipoDeManifesto tipo, const QStringList &chaves);
    // The colour of a row by the manifest it has (none: the window's).
    static QColor CorDoEvento(const QString &evento);
    // The pop-up item "Manifestar nota selecionada" with the four events,
    // added to `menu`; each runs `acao` with its event. `nomes` are the
    // object names of the item and of the four events, in their order.
    static QMenu *AcrescentarManifestos(QMenu *menu, const std::array<const char *, 5> &nomes,
                                        std::function<void(TipoDeManifesto)> acao);
    void CarregarNotaEscolhida();
    bool Ocupado() const { return m_ocupado; }
    const QList<NotaRecebida> &Notas() const { return m_notas; }
    // The keys of the marked rows, else the current row's, else (with no
    // pending row at all) the host's current note.
    QStringList ChavesMarcadas() const;
    // The host's current note (a local receipt's key), for a run with
    // nothing pending on the grid.
    std::function<QString()> ChaveDoHost;

Q_SIGNALS:
    // A consultation or a manifest run ended (shown already).
    void trabalhoConcluido();
    // The summary of a manifest run that reached its end, as its box shows it.
    void manifestoResumido(const QString &resumo);
    // The keys a ciência or confirmação run got accepted, in their order
    // (the notes whose full XML the authority releases).
    void notasLiberadas(const QStringList &chaves);

private:
    void montar();
    void mostrarNotas();
    void ocupar(bool ocupado, const QString &texto = {});
    std::shared_ptr<TVIVoNFe> componente();
    void alternarMarca(int linha);
    void mostrarMarca(int linha);
    // The status after a consultation, as the panel's host reads it.
    QString resumoDaConsulta(const TResultadoDistribuicao &d, const TRegistroDaConsulta &registro) const;
    // The manifest's justification: asked in the import's input box, or the
    // manifest screen's field; nullopt when the user gave up. Raises the
    // 15-character rules' messages (vx::Error).
    std::optional<QString> justificativa(TipoDeManifesto tipo);

    shell::IContextoDoMenu &m_contexto;
    std::shared_ptr<TVIVoNFe> m_componente;
    TConfiguracaoNotasFiscais m_leitura;
    QList<NotaRecebida> m_notas;
    QStringList m_marcadas;
    bool m_ocupado = false;
    Localizador m_localizador;
    Uso m_uso = Uso::Importacao;
    QLabel *m_rotuloDaJustificativa = nullptr;

public:
    QLabel *lblSefazTitulo = nullptr, *lblRetornoSefaz = nullptr;
    QLineEdit *edtUltNSUSefaz = nullptr, *edtJustificativaSefaz = nullptr;
    QPushButton *btnConsultarSefaz = nullptr, *btnManifestarSefaz = nullptr, *btnCarregarSefaz = nullptr;
    QComboBox *cbManifestoSefaz = nullptr;
    QTableWidget *grdSefaz = nullptr;
    QTabWidget *pgRetorno = nullptr;          // "Pendências SEFAZ", "Retorno WS"
    QPlainTextEdit *memoRetornoWS = nullptr;  // the raw answer of the last distribution page
};

} // namespace vx::nfe
