#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

#include <memory>

namespace vx::nfse {

class TConfiguracoesNFSe;

// The wire of a city system that its row describes: the operation element
// (with the declarations the row puts in its opening tag), the message in
// the row's carrier, the envelope's namespace declarations and the action,
// then the reply cleaned by the row's chain and cut at its reply path. The
// operation of a call is the message section it sends ("Recepcionar"); a
// section the row has no operation for raises naming it. "{raiz}" and
// "{servico}" in the row's texts stand for the environment's namespace
// root and service namespace.
class TransporteDoMembro : public ITransporteNFSe
{
public:
    // `chave` and `autorizacao` (and the model's user and password, as
    // "{usuario}" and "{senha}") fill the row's token; they are escaped into
    // the body and masked in the copy that may be saved.
    TransporteDoMembro(const MembroABRASF &membro, bool producao, vx::dfe::TDFeSSL &ssl, DadosDoFio modelo = {},
                       QString chave = {}, QString autorizacao = {});
    // "{soapaction}" in the row's texts: the city's SoapAction of the environment.
    void setSoapActionDaCidade(const QString &valor) { m_soapActionDaCidade = valor; }
    QString Enviar(const ChamadaNFSe &chamada) override;

    // The row's wire for the component's settings: the environment, the
    // issuer's user, password and keys, and the city and provider CNPJ as
    // values of the token.
    static std::unique_ptr<TransporteDoMembro> DaConfiguracao(const MembroABRASF &membro, TConfiguracoesNFSe &c,
                                                              vx::dfe::TDFeSSL &ssl, const QString &mimeType);

    // A value of the row's token or envelope declarations other than the
    // keys ("{municipio}", "{cnpj}", "{nsservico}"), escaped into the body;
    // "{chave-minusculas}" is the access key in lower case, masked like the
    // key.
    void DefinirValorDoToken(const QString &nome, const QString &valor) { m_valores.insert(nome, valor); }

    // The SOAP body of an operation for a message and header.
    QString Corpo(const QString &secao, const QString &mensagem, const QString &cabecalho) const;
    // The message of a cleaned reply at the row's path: the last element of
    // the path found (its markup, or its text when it holds only text); the
    // cleaned reply itself when none of the path is there. With `exato` every
    // element of the path must be there: a reply without one raises naming it.
    static QString CortarNoCaminho(const QString &limpo, const QStringList &caminho, bool exato = false);

private:
    const OperacaoDoMembro &operacao(const QString &secao) const;
    QString expandir(const QString &texto) const;
    const MembroABRASF &m_membro;
    bool m_producao;
    vx::dfe::TDFeSSL &m_ssl;
    DadosDoFio m_modelo;
    QString m_chave, m_autorizacao, m_soapActionDaCidade;
    QHash<QString, QString> m_valores;
};

// The row's wire for a provider: the issuer's login and keys from the
// settings at the moment of the call, the environment's namespaces.
std::unique_ptr<ITransporteNFSe> CriarTransporteDoMembro(const MembroABRASF &membro, TConfiguracoesNFSe &configuracoes,
                                                         vx::dfe::TDFeSSL &ssl, bool certificadoNoHttp,
                                                         const QString &mimeType,
                                                         const QString &soapActionDaCidade = {});

} // namespace vx::nfse
