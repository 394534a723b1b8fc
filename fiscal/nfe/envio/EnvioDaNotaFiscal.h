#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/util/VendrixForward.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace vx::nfe {

class TNFe;

class NotaFiscal;
class TVIVoNFe;

// The terminal's own fiscal settings, held by the main form.
struct TerminalFiscal
{
    QString CaminhoNFE;    // read-back folders of the terminal
    QString CaminhoNFC;
    int DanfePor = 0;      // 0: the report DANFCe; other: the receipt printer
    QString ArquivoDanfe;  // the DANFCe template of the terminal
    QString PastaSchemas;  // the published schemas (empty: the component's default)
    int TempoLimiteMs = 15000;  // time-out of each web-service call
};

// What the run asks of the screen that called it. Every member may be left
// empty: then nothing is shown or asked (a background run).
struct InteracaoDoEnvio
{
    std::function<void(const QString &mensagem)> mostrar;
    std::function<bool(const QString &pergunta)> perguntar;
    // The DANFCe on the receipt printer (terminal's DanfePor not 0).
    std::function<void(NotaFiscal &documento, const TT_NFS &nota)> imprimirNaImpressora;
    // The DANFE or DANFCe through the print report.
    std::function<void(NotaFiscal &documento, const TT_NFS &nota)> imprimirRelatorio;
    // The PDF copy of an authorised document into `pasta`.
    std::function<void(NotaFiscal &documento, const QString &pasta)> gerarPdf;
};

// How one issuing run ended.
enum class DesfechoDoEnvio {
    Autorizada,    // authorised; the row holds key, protocol and file
    Contingencia,  // the authority could not be reached: issued offline, queued
    Rejeitada,     // the authority answered no: shown with its status, the row stays for correction
    Erro,          // the document could not be built, signed or validated: a fault to fix
};

// The step a run stopped at.
enum class EtapaDoEnvio { Gerar, GerarXml, Assinar, Validar, Enviar };

struct ResultadoDoEnvio
{
    DesfechoDoEnvio desfecho = DesfechoDoEnvio::Erro;
    EtapaDoEnvio etapa = EtapaDoEnvio::Enviar;
    int cStat = 0;
    QString mensagem;
    QString chave;
    // The signed document was kept in the company's "ProcNfe" folder.
    bool assinadoGravado = true;
};

// The invoice screen's document of a recorded NF-e row: filled by the
// screen itself, with the contingency form its settings choose (the NF-e
// has no offline form of its own) and the observations that are stored with
// the authorisation.
struct DocumentoPreenchido
{
    // The model as the screen filled it, handed over to the run (which may
    // go on another thread than the screen's) and written there once: built,
    // signed and stored. Without it, `xml` is the document as the caller
    // wrote it, not signed, read into the run's own list.
    std::shared_ptr<TNFe> nfe;
    QString xml;
    // Where the unsigned document goes, as generated before signing; empty:
    // nowhere.
    QString arquivoNaoAssinado;
    // teFSDA (5), teSVCAN (6) or teSVCRS (7).
    TVIVoTipoEmissao contingencia = TVIVoTipoEmissao::teFSDA;
    QString obsnota, obsnota2;
};

// Which documents a contingency queue settles: the counter's NFC-e issued
// offline (form 9), or the NF-e issued in FS-DA or SVC (forms 5 to 7).
enum class DocumentosEmContingencia { NFCe, NFe };

// A document issued offline that still waits for its authorisation.
struct NotaEmContingencia
{
    int autocod = 0;
    int numero = 0;
    QString chave;
    QDateTime emissao;
    int ultimoCStat = 0;
};

// The issuing of one invoice row through the fiscal component: settings,
// the document built from the rows, signing, validation, sending, the
// authorisation stored in the row, printing and the files. When the
// authority cannot be reached the document is issued in offline contingency
// and queued; the queue resends it until it is authorised.
class TDMEnvioDeNotaFiscal
{
public:
    TDMEnvioDeNotaFiscal(Session &session, TVIVoNFe &componente, const TT_EMP &empresaAtual, const TT_CONFIG &config,
                         TerminalFiscal terminal, const Clock &relogio, InteracaoDoEnvio interacao = {});

    // The component's settings for this invoice; with `Lerxml` the document
    // already issued is loaded back from its file.
    void ConfigurarVIVoNFe(TT_NFS &T_NFS, bool Lerxml, bool Imprimir);

    // The whole run for invoice `NotaFiscal` (t_nfs.AUTOCOD). True only when
    // the document was authorised and its row updated; UltimoResultado()
    // says how a false run ended. Raises for a cancelled sale ("Pedido
    // Cancelado, cancele esta nota e inutilize a numeração!") and for an
    // invoice that does not exist. An invoice already authorised is not sent
    // again, and one already issued offline goes out as it was issued.
    bool EnviarNotaFiscal(int NotaFiscal, bool DescontoItem, bool Imprimir);
    // The same run for a model-55 row whose document the invoice screen
    // filled: nothing is asked or printed here (the screen does it after),
    // the authorisation is stored by the row's key with the observations and
    // the server's time, and an authority that cannot be reached gives the
    // document anew in the contingency form, signed, validated and kept in
    // "Contigencia" with the row still unsent. A row issued in contingency
    // before goes out as it was issued.
    bool EnviarNotaPreenchida(int NotaFiscal, const DocumentoPreenchido &documento);
    const ResultadoDoEnvio &UltimoResultado() const { return m_resultado; }

    // The documents issued offline that wait for their authorisation.
    QList<NotaEmContingencia> Pendentes(DocumentosEmContingencia documentos = DocumentosEmContingencia::NFCe);
    // One pass of the queue: each pending document is settled with the
    // authority (its normal key is consulted first, since a time-out may
    // have left it authorised); returns how many were authorised, and puts
    // their rows (AUTOCOD) in `autorizadas` when given.
    int ReenviarPendentes(DocumentosEmContingencia documentos = DocumentosEmContingencia::NFCe,
                          QList<int> *autorizadas = nullptr);

    // Folders of an invoice's documents.
    static QString PastaBase(const TT_EMP &empresa, const TT_NFS &nota);
    static QString PastaDeContingencia(const TT_EMP &empresa, const TT_NFS &nota);
    // The access key with normal emission of a key issued offline.
    static QString ChaveNormalDe(const QString &chaveDeContingencia);
    // Where the signed normal document of an invoice issued in contingency
    // waits until the authority says whether it was authorised after all.
    static QString ArquivoDaNormalPendente(const TT_EMP &empresa, const TT_NFS &nota, const QString &chaveNormal);

    // The emission form of a row issued in contingency (0: none).
    static TVIVoTipoEmissao FormaDaLinha(const TT_NFS &nota);

private:
    using Passo = EtapaDoEnvio;
    bool enviar(int NotaFiscal, bool Imprimir);
    // The run's outcome changed after the signed copy was written: whether
    // it was written is still told.
    void mudarDesfecho(ResultadoDoEnvio resultado);
    void gravarAutorizacao(TT_NFS &nota);
    bool falhou(Passo passo, const std::exception &erro, TT_NFS &nota, const TT_EMP &empresa, bool imprimir);
    static void gravarNaoAssinado(const QString &xml, const QString &arquivo);
    bool emitirEmContingencia(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa, bool imprimir);
    bool emitirNFeEmContingencia(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa);
    void refazerEmContingencia(NotaFiscal &documento, TVIVoTipoEmissao forma, const QString &justificativa);
    // Takes the never-authorised normal document out of the signed
    // documents' folder, so that folder holds only what may be authorised.
    static void guardarNormalPendente(const TT_EMP &empresa, const TT_NFS &nota, const QString &chaveNormal);
    // The document of that key, once the authority says it is authorised.
    NotaFiscal *consultarEAdotar(const QString &chave, TT_NFS &nota);
    void autorizada(NotaFiscal &documento, TT_NFS &nota, const TT_EMP &empresa, bool imprimir);
    bool reenviarContingencia(TT_NFS &nota, const TT_EMP &empresa);
    void guardarResposta(int autocod, int cStat);
    // The NFC-e guide on the receipt printer when the terminal prints there,
    // otherwise through the print report.
    void imprimirGuia(NotaFiscal &documento, const TT_NFS &nota);
    TT_EMP empresaDe(const TT_NFS &nota);

    Session &m_session;
    TVIVoNFe &m_componente;
    TT_EMP m_empresaAtual;
    TT_CONFIG m_config;
    TerminalFiscal m_terminal;
    const Clock &m_relogio;
    InteracaoDoEnvio m_interacao;
    ResultadoDoEnvio m_resultado;
    const DocumentoPreenchido *m_preenchido = nullptr;
};

} // namespace vx::nfe
