#pragma once

#include "fiscal/dfe/events/EventoNFe.h"

#include <QByteArray>
#include <ostream>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vx::dfe::test {

// The issuer of the test keys: the CNPJ of the stand-in's certificate.
inline const QString kCnpjEmitente = QStringLiteral("11222333000181");
// Another valid CNPJ (a recipient, a carrier).
inline const QString kCnpjDestinatario = QStringLiteral("11444777000161");

// Dates are written with São Paulo's offset (-03:00).
void usarFusoDeSaoPaulo();
// A valid access key of São Paulo, March 2025.
QString chave(int modelo, int numero, int serie = 1, const QString &cnpjCpf = kCnpjEmitente);
// The moment the test events happen.
QDateTime quando();

// Every event type that has a detail of its own, in enumeration order.
QList<TVIVoTipoEvento> tiposComDetalhe();
// One type in the tables of cases, with the model of its NF-e: every type
// with a detail (model 55) and the EPEC of an NFC-e.
struct CasoDeTipo
{
    TVIVoTipoEvento tipo;
    int modelo;
};
std::vector<CasoDeTipo> todosOsTipos();
// "e110111_modelo55"
std::string nomeDoCaso(const CasoDeTipo &caso);
inline void PrintTo(const CasoDeTipo &c, std::ostream *os) { *os << nomeDoCaso(c); }

// An event of the type whose every field is what its schema accepts (the
// NF-e of model `modelo`); writing it raises no alert.
void preencher(TInfEvento &e, TVIVoTipoEvento tipo, int modelo = 55);

// Signs every evento of the batch's written document in place with the
// stand-in's A1 certificate; returns the message.
QString assinar(TEventoNFe &lote);

// The text of the first element `nome` of a message; empty when it has none.
QString elemento(const QByteArray &mensagem, const QString &nome);

// A request as the stand-in got it, read whole: without its XML declaration,
// each signature written "<Signature/>", and the Id each one signed (its
// reference without the "#") in `assinados`, in order.
QString semAssinatura(const QByteArray &mensagem, QStringList *assinados);

// The independent checks: empty when the tool accepts, else its words.
QString xmllint(const QByteArray &xml, const QString &esquema);
QString xmlsecVerificar(const QByteArray &xml);
// The eventos of a message, each as a document of its own; their details
// likewise, each with its version and namespace.
QList<QByteArray> eventosSozinhos(const QString &xml);
QList<QByteArray> detalhesSozinhos(const QString &xml);
// The detail schema of a type ("e110111_v1.00.xsd"; EPEC by model).
QString esquemaDoDetalhe(TVIVoTipoEvento tipo, int modelo);
QString pastaDosEsquemas();

} // namespace vx::dfe::test

// Texts in the failure messages as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
