#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace vx {
class Session;
class TT_CLI;
class TT_LOCACAO;
}

namespace vx::registers::rentals {

// The contract document is the shop's own template, "Docs/CONTRATO DE
// LOCACAO REBOQUE" in the Vendrix home as OpenDocument text (.odt) or Office
// Open XML (.docx), with its placeholders replaced by the contract's data;
// the result lands beside it as "Docs/<number>-<customer>" with the
// template's extension.
inline constexpr char16_t PastaDosContratos[] = u"Docs";
inline constexpr char16_t NomeDoModelo[] = u"CONTRATO DE LOCACAO REBOQUE";
inline constexpr char16_t ModeloNaoEncontrado[] = u"Arquivo de contrato não encontrado!";
inline constexpr char16_t ContratoGerado[] = u"Contrato gerado com sucesso!";

// Placeholder and value, in the order they are applied.
using Substituicoes = QList<QPair<QString, QString>>;

// "05 de março de 2025".
QString DataPorExtenso(const QDate &data);

// The placeholders of a contract and their values: company, customer,
// vehicle (empty texts and zero values for other kinds), attendant, payment
// type and the check-list marks.
Substituicoes ValoresDoContrato(Session &session, const TT_LOCACAO &contrato, const TT_CLI &cliente,
                                const QDate &hoje);

// Every occurrence of each placeholder in the paragraphs of a document part
// replaced, also one the word processor split over several text runs.
// `wordml` chooses Office Open XML (text in w:t) over OpenDocument.
QByteArray SubstituirNoXml(const QByteArray &xml, const Substituicoes &valores, bool wordml);

// "<number>-<name>" with the characters a file name cannot hold (path
// separators and control characters among them) left out.
QString NomeDoArquivoDoContrato(qint64 numero, const QString &nomeDoCliente);

// The template in `pasta` (".odt" first, then ".docx"), or empty.
QString ModeloDoContrato(const QString &pasta);

// Fills the template with the values and writes the result file in the same
// folder, replacing one of the same name; returns its path. Raises
// vx::Error when the template cannot be read or the result written.
QString GerarDocumento(const QString &modelo, const QString &arquivo, const Substituicoes &valores);

// The whole document of a contract in the Vendrix home: the path written, or
// empty when there is no template (ModeloNaoEncontrado). Raises vx::Error.
QString GeraContrato(Session &session, const TT_CLI &cliente, const TT_LOCACAO &contrato, const QDate &hoje,
                     const QString &home);

} // namespace vx::registers::rentals
