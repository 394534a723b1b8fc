#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

#include <functional>

namespace vx::nfse {

// The SOAP 1.1 call of a city system whose body or reply departs from the
// standard ABRASF operation: `montar` gives the body, action and namespace
// declarations of each call, `extrair` the reply message out of the SOAP
// body's content. The post, the status check and the saved copy (with
// `segredos` masked) are the same for all of them.
class TransporteSoapDaCidade : public ITransporteNFSe
{
public:
    using Montar = std::function<DadosDoFio(const ChamadaNFSe &)>;
    using Extrair = std::function<QString(const QString &corpo, const ChamadaNFSe &)>;

    TransporteSoapDaCidade(vx::dfe::TDFeSSL &ssl, Montar montar, Extrair extrair, QStringList segredos = {});
    QString Enviar(const ChamadaNFSe &chamada) override;

    // Text of an element, escaped by the core's carrier: "&" first, then
    // "<" and ">", so a message holding "&amp;" reaches the city as written.
    static QString ComoTexto(const QString &texto);
    // The value of an attribute: quotes escaped too.
    static QString ComoAtributo(const QString &valor) { return valor.toHtmlEscaped(); }
    // The content of the element reached by `caminho` from the body's
    // first element (any namespace), without its XML declaration; raises
    // naming the path when a step is missing.
    static QString ConteudoPeloCaminho(const QString &corpo, const QStringList &caminho);

    // The ABRASF request element `elemento` holding the escaped header and
    // message in "nfseCabecMsg" and "nfseDadosMsg" (named with
    // `prefixoFilhos`), with the action and the envelope's declarations.
    static DadosDoFio OperacaoAbrasf(const ChamadaNFSe &chamada, const QString &elemento, const QString &prefixoFilhos,
                                     const QString &acao, const QStringList &nameSpaces);
    // The operation element "<prefixo>:<elemento>" around `conteudo` as
    // given, its prefix declared on the envelope for the service namespace
    // `ns`, with the action `acao` (empty: none).
    static DadosDoFio OperacaoNoPrefixo(const QString &prefixo, const QString &elemento, const QString &conteudo,
                                        const QString &ns, const QString &acao);

    // The wire most ABRASF 2.0x city systems share: "nfse:<operation>Request"
    // of the ABRASF service namespace with the escaped header and message,
    // the action that namespace + `acao` + the operation, the reply under
    // "outputXML" cleaned by the named steps of `limpeza`.
    static std::unique_ptr<TransporteSoapDaCidade> RequestAbrasf(vx::dfe::TDFeSSL &ssl, const QStringList &limpeza,
                                                                 const QString &acao = QStringLiteral("/"));
    // The same wire with the operation element "<prefixo>:<operation><sufixo>"
    // (the prefix declared for the ABRASF namespace) and the reply under
    // "outputXML" given to `tratar`.
    static std::unique_ptr<TransporteSoapDaCidade> AbrasfNoPrefixo(vx::dfe::TDFeSSL &ssl, const QString &prefixo,
                                                                   const QString &sufixo, const QString &acao,
                                                                   std::function<QString(const QString &)> tratar);

private:
    vx::dfe::TDFeSSL &m_ssl;
    Montar m_montar;
    Extrair m_extrair;
    QStringList m_segredos;
};

struct TConfigWebServices;

// The service namespace and the action base a city's entry gives for one
// environment ("ProNameSpace"/"ProSoapAction" or "HomNameSpace"/
// "HomSoapAction"). An empty one raises a message naming the key: a request
// without them reaches no operation of the city.
struct EnderecosDoAmbiente
{
    QString NameSpace, AcaoBase;
    static EnderecosDoAmbiente Exigir(const TConfigWebServices &ws, bool producao);
};

} // namespace vx::nfse
