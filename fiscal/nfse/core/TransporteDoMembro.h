#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

namespace vx::nfse {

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
    // `chave` and `autorizacao` fill the row's token; they are escaped into
    // the body and masked in the copy that may be saved.
    TransporteDoMembro(const MembroABRASF &membro, bool producao, vx::dfe::TDFeSSL &ssl, DadosDoFio modelo = {},
                       QString chave = {}, QString autorizacao = {});
    QString Enviar(const ChamadaNFSe &chamada) override;

    // The SOAP body of an operation for a message and header.
    QString Corpo(const QString &secao, const QString &mensagem, const QString &cabecalho) const;
    // The message of a cleaned reply at the row's path: the last element of
    // the path found (its markup, or its text when it holds only text); the
    // cleaned reply itself when none of the path is there.
    static QString CortarNoCaminho(const QString &limpo, const QStringList &caminho);

private:
    const OperacaoDoMembro &operacao(const QString &secao) const;
    QString expandir(const QString &texto) const;
    const MembroABRASF &m_membro;
    bool m_producao;
    vx::dfe::TDFeSSL &m_ssl;
    DadosDoFio m_modelo;
    QString m_chave, m_autorizacao;
};

} // namespace vx::nfse
