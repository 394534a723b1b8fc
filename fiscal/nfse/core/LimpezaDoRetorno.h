#pragma once

#include "fiscal/nfse/core/FormasDoFio.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vx::nfse {

// The clean-up steps a city system's row names for its replies, applied in
// the row's order to the raw reply before its path is walked:
//  - "base": the content of the SOAP Body, or the whole reply without one;
//  - "ConverterRetornoParaUTF8": the first XML declaration goes and, when
//    the text holds markup, a UTF-8 declaration is put in front;
//  - "RemoverDeclaracaoXml": the first "<?" ... "?>" goes;
//  - "DecodificarEntidadesXml": the message a reply carries escaped inside an
//    element becomes markup, decoded once by the XML parser, so an escaped
//    "<" or "&" of a value stays a valid reference; a text that is no XML has
//    the entities decoded as text;
//  - "RemoverEspacosEntreTags", "NormalizarQuebrasDeLinha",
//    "RemoverPrefixosNFSe": blanks between tags, line breaks and the city
//    systems' tag prefixes removed;
//  - "PaginaDeErroHtml", "PaginaDeErroHtmlH1": a reply that is an HTML page
//    (by its doctype or its root, never by a word in it) becomes an error
//    list under the root "a" holding the page's text — that of its first
//    division of class "error" or its first "h1" — as escaped element text;
//    that list is final, the later steps are not applied to it.
//  - "RemoverCDATA": every "<![CDATA[" and "]]>" goes, so a message carried
//    in a CDATA section becomes markup (without the declaration it may open
//    with, which would break the reply);
//  - "MarcarQuebrasDeLinha": "&#xd;" (or the CR it stands for) followed by the
//    row's line-break marker, every other one and every LF become the marker (the row's
//    Geral.QuebradeLinha), for the systems whose texts travel with one;
//  - "EscaparEComerciaisSoltos": an "&" that starts no reference becomes
//    "&amp;"; references stay as they are;
//  - "RemoverAcentos": accented letters become their base letters and any
//    other character outside the printable ASCII range (but CR, LF and
//    backspace) a blank, for the systems whose readers want plain text.
// An unknown step raises EVIVoNFSeException naming it, so a row's typing
// error is found at once instead of leaving a reply uncleaned.
QString AplicarLimpeza(const QStringList &cadeia, const QString &retorno, TFormaDoFio forma = TFormaDoFio::Soap11,
                       const QString &quebra = QStringLiteral("\\s\\n"));
// The error list ("<a><ListaMensagemRetorno>...") that carries a text as
// one message with an empty code.
QString ListaDeErroDoTexto(const QString &texto);
// True when a reply is an HTML page: its doctype or its root says so.
bool EPaginaHtml(const QString &retorno);
// The step names, as the rows write them.
const QStringList &PassosDeLimpeza();

QString ConverterRetornoParaUTF8(const QString &texto);
QString DecodificarEntidadesXml(const QString &texto);
QString RemoverCDATA(const QString &texto);
QString MarcarQuebrasDeLinha(const QString &texto, const QString &marcador);
QString EscaparEComerciaisSoltos(const QString &texto);
QString RemoverAcentos(const QString &texto);

// How a request message goes inside the SOAP body of a city system's
// operation: in a CDATA section, escaped as XML text, as the pair of
// "nfseCabecMsg" and "nfseDadosMsg" (both in CDATA, or both escaped), or
// inserted as it is.
// Some systems name the pair "arg0" and "arg1", escaped.
// "filhos" puts the children of the message's root as they are, without the
// root and its declaration.
enum class TPortador : std::uint8_t { CDATA, Escapado, CabecalhoEDados, CabecalhoEDadosEscapados, Direto, Arg0Arg1, Conteudo, Filhos };
// "cdata", "escapado", "cabecalho+dados", "cabecalho+dados-escapados",
// "direto", "arg0+arg1", "conteudo" (what the message's root holds, without
// the root's own tags), "filhos"; anything else raises naming it.
TPortador PortadorDoTexto(const QString &texto);
// The message (with the header, for the pair) as the carrier puts it into
// the body. Escaping is that of XML text: "&" first, then "<" and ">", so
// the city reads back the very message that was signed.
QString EmbalarMensagem(TPortador portador, const QString &mensagem, const QString &cabecalho = {});
// What the root element of a message holds, its own tags left out; empty
// for an empty root or a text that is no XML.
QString ConteudoDaRaiz(const QString &mensagem);

// The accented letters a reply writes as HTML named entities ("&aacute;"),
// which XML does not know, as the letters themselves; nothing else changes.
QString DecodificarAcentosNomeados(const QString &texto);

} // namespace vx::nfse
