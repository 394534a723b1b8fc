#pragma once

#include "fiscal/dfe/component/Configuracoes.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/dfe/ws/TabelaDeServicos.h"

#include <QStringList>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace vx::dfe {

// The base of the fiscal-document components (NF-e here, service invoices
// elsewhere): the settings tree, the security layer, the endpoint table, the
// schema folder's list, file writing, and the one path of errors.
//
// Calls to the authorities block the calling thread; screens run them on a
// worker (TTarefaDFe). While a call runs nothing else may use the component,
// except Cancelar(), which any thread may call.
class TVIVoDFe
{
public:
    virtual ~TVIVoDFe();
    TVIVoDFe(const TVIVoDFe &) = delete;
    TVIVoDFe &operator=(const TVIVoDFe &) = delete;

    TConfiguracoes &Configuracoes() { return *m_configuracoes; }
    TDFeSSL &SSL() { return m_ssl; }

    // Log hook: gets each log line and may mark it handled (an error marked
    // handled is not raised). The program's own code leaves it empty.
    std::function<void(const QString &linha, bool &tratado)> OnGerarLog;
    // Takes the exchange in place of the security layer (fills the reply,
    // the HTTP code and an internal error code).
    std::function<void(const QString &dados, const QString &url, const QString &soapAction, const QString &mimeType,
                       QString &resposta, int &httpResultCode, int &internalErrorCode)>
        OnTransmit;
    // Called when an exchange fails; may ask for a retry or mark it handled.
    std::function<void(int httpError, int internalError, const QString &url, const QString &dadosEnviados,
                       const QString &soapAction, bool &retentar, bool &tratado)>
        OnTransmitError;
    std::function<void(const QString &envelope, int httpResultCode)> OnTransmitted;
    // What a call in progress is doing ("Consultando o recibo ... (2 de 6)"),
    // from the thread that runs it.
    std::function<void(const QString &texto)> OnProgresso;
    // Log lines the settings ask to show (WebServices.Visualizar): the
    // screen shows them in a message box.
    std::function<void(const QString &texto)> OnExibirMensagem;

    // Writes an XML text to a file (through a temporary file, so a failure
    // never leaves half a file): the folder of the name, else aPath, else
    // Arquivos.PathSalvar; the text in UTF-8 with its declaration.
    bool Gravar(const QString &nomeArquivo, const QString &conteudoXML, const QString &aPath = {},
                bool conteudoEhUTF8 = false);
    void FazerLog(const QString &msg, bool &tratado);
    // Logs "ERRO: " + the text and raises EVIVoDFeException, unless the log
    // hook marked it handled (then it returns).
    void GerarException(const QString &msg, const std::exception *e = nullptr);
    void Progresso(const QString &texto) const;

    // Schema names and files.
    virtual QString NomeServicoToNomeSchema(const QString &nomeServico) const;
    static QString ObterVersaoArqSchema(const QString &nomeArquivo);
    static QString VersaoSchemaToStr(double versao);
    static double StrToVersaoSchema(const QString &texto);
    // The schema file (with its folder) of the name and the version, or of
    // the highest version below it; versao becomes the version found (0 when
    // none). Raises when the schema folder holds no schema at all.
    QString LocalizarArquivoSchema(const QString &nomeSchema, double &versao);

    virtual QString GetNomeModeloDFe() const;
    virtual QString GetNameSpaceURI() const;

    // The endpoint table: the override file or the built-in one, read once.
    virtual void LerParamsIni(bool apenasSeNaoLido = true);
    TTabelaDeServicos &Tabela();
    TTabelaDeServicos::Servico LerServicoDeParams(const QString &modeloDFe, const QString &uf,
                                                 TVIVoTipoAmbiente tipoAmbiente, const QString &nomeServico,
                                                 double versao);
    virtual double LerVersaoDeParams(const QString &modeloDFe, const QString &uf, TVIVoTipoAmbiente tipoAmbiente,
                                     const QString &nomeServico, double versaoBase);
    virtual QString LerURLDeParams(const QString &modeloDFe, const QString &uf, TVIVoTipoAmbiente tipoAmbiente,
                                   const QString &nomeServico, double versaoBase);

    // Cancellation of the call in progress, from any thread.
    void Cancelar();
    bool Cancelado() const { return m_cancelar->load(); }
    // Clears a cancellation left from an earlier call; the operations of the
    // component call it as they start.
    void IniciarOperacao();
    const std::atomic<bool> *SinalDeCancelamento() const { return m_cancelar.get(); }

    TEsperaDFe &Espera() { return *m_espera; }
    void setEspera(std::shared_ptr<TEsperaDFe> espera) { m_espera = std::move(espera); }

protected:
    using FabricaDeConfiguracoes = std::function<std::unique_ptr<TConfiguracoes>(TVIVoDFe *)>;
    explicit TVIVoDFe(FabricaDeConfiguracoes fabrica = {});

private:
    TDFeSSL m_ssl;
    std::unique_ptr<TConfiguracoes> m_configuracoes;
    TTabelaDeServicos m_tabela;
    QStringList m_schemas;
    QString m_pastaDosSchemas;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    std::shared_ptr<TEsperaDFe> m_espera;
};

} // namespace vx::dfe
