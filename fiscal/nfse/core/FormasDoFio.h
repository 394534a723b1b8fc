#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vx::nfse {

// The seven ways the city systems take a request on the wire.
enum class TFormaDoFio : std::uint8_t { Soap11, Soap12, NoSoap, Rest, Rest2, Multi1, Multi2 };

// What a wire form is given.
struct DadosDoFio
{
    QString Mensagem;
    QString Acao;           // SOAP action
    QString Cabecalho;      // SOAP header content
    QStringList NameSpaces; // whole attributes of the envelope ("xmlns:nfse=\"...\"")
    QString MimeType;       // for the forms that take one
    QString Usuario, Senha; // the JSON wrapper and multipart 1
    QString xProvedor;      // names the system in messages
    QString NomeArquivo;    // of the multipart part
    QString Fronteira;      // multipart boundary; empty: a random one
};

// The request a wire form puts on the wire, and the copy of it that may be
// saved or logged (credentials masked).
struct PedidoNoFio
{
    QByteArray Corpo;
    QByteArray ContentType;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QByteArray CopiaParaSalvar;
};

// Builds the request. A character Windows-1252 cannot carry in a
// single-byte form, or a missing user or password where the form needs
// them, raises EVIVoNFSeException with a Portuguese message.
PedidoNoFio PrepararEnvio(TFormaDoFio forma, const DadosDoFio &dados);
// The reply message: the SOAP body's content for the SOAP forms (read by the
// safe parser), the reply unchanged for the others.
QString ExtrairConteudoBody(TFormaDoFio forma, const QString &retorno);
// The text in Windows-1252, every character or an error naming the first
// one that does not fit.
QByteArray ParaWindows1252(const QString &texto);
// A document that goes in Windows-1252 says so: the encoding of its leading
// XML declaration, when it has one, becomes "windows-1252".
QString DeclaradoEmWindows1252(const QString &mensagem);
// Every credential value in a text (as UTF-8, JSON-escaped or Windows-1252)
// replaced by asterisks.
QByteArray Mascarar(QByteArray texto, const QStringList &segredos);

} // namespace vx::nfse
