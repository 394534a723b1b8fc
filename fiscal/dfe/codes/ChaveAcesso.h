#pragma once

#include "core/util/Clock.h"
#include "fiscal/dfe/FusoHorario.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vx::dfe {

// The 44-digit access key and the checks of document fields.

QString GerarChaveAcesso(int cUF, const QDate &dataEmissao, const QString &cnpjCpf, int serie, int numero,
                         int tpEmis, int codigo, int modelo, int digitoSite = -1);
bool CalcularDigitoChaveAcesso(const QString &primeiros43, int &digito);
bool ValidarChave(const QString &chave, const vx::Clock &clock = vx::SystemClock::instance());
// A random numeric code drawn with the system's cryptographic generator,
// never equal to the document number nor to one of the forbidden values.
int GerarCodigoDFe(int numero, int digitos = 8);
bool ValidarCodigoDFe(int codigo, int numero, int digitos = 8);
// Modulo-11 digit with weights rising from `pesoInicial` to `pesoFinal`, right to left.
int Modulo11(const QString &digitos, int pesoInicial = 2, int pesoFinal = 9);

QString ExtrairModeloChaveAcesso(const QString &chave);
int ExtrairUFChaveAcesso(const QString &chave);
QString ExtrairCNPJCPFChaveAcesso(const QString &chave);
int ExtrairSerieChaveAcesso(const QString &chave);
int ExtrairCodigoChaveAcesso(const QString &chave);
int ExtrairTipoEmissaoChaveAcesso(const QString &chave);
int ExtrairDigitoChaveAcesso(const QString &chave);
int ExtrairNumeroChaveAcesso(const QString &chave);

QString FormatarChaveAcesso(const QString &chave);
QString FormatarNumeroDocumentoFiscal(const QString &numero);
QString FormatarNumeroDocumentoFiscalNFSe(const QString &numero);
QString AjustarNumeroEndereco(bool ajustar, const QString &numero);

bool ValidarUF(const QString &uf);
bool ValidarCodigoUF(int cUF);
bool ValidarMunicipio(int cMun);
QString CodigoMunicipioComDigito(const QString &codigo6);
int ValidarCodigoPais(int cPais);
bool ValidarCNPJ(const QString &cnpj);
bool ValidarCPF(const QString &cpf);
bool ValidarCNPJouCPF(const QString &documento);
bool ValidarIE(const QString &ie, const QString &uf);
bool ValidarGTIN(const QString &gtin);
bool ValidarPrefixoGTIN(const QString &gtin);
bool ValidarISUF(const QString &isuf);
bool ValidarNumeros(const QString &texto);
bool ValidarAAMM(const QString &aamm);
bool ValidarRegistroExportacao(const QString &nRE, const vx::Clock &clock = vx::SystemClock::instance());
bool ValidarDrawback(const QString &nDraw, const vx::Clock &clock = vx::SystemClock::instance());
bool ValidarRECOPI(const QString &nRECOPI);
bool ValidarNVE(const QString &nve);
bool ValidarCodigoListaServico(int item);
bool ValidarModeloNFReferenciada(int modelo, double versao);

// City lookup in the IBGE table (TabelaMunicipios): the file or folder given,
// when it holds a table, else the table compiled into the program. Exact code,
// or exact name (accents and case ignored) in the state; nothing is guessed.
QString ObterNomeMunicipioUF(int cMun, QString &uf, const QString &arquivoMunicipios);
int ObterCodigoMunicipio(const QString &nome, const QString &uf, const QString &arquivoMunicipios);

bool XmlEstaAssinado(const QString &xml);

QString ExtrairURI(const QString &xml, const QString &elemento = {}, const QString &atributo = QStringLiteral("Id"));
QString CalcularHashCSRT(const QString &csrt, const QString &chave);

// The shop's clock now, as its documents state it: the machine's local time
// under tzSistema, otherwise this instant in the offset of `uf` under `conf`
// (the state's zone, or the offset typed by the user).
QDateTime ObterDataHoraUF(const TTimeZoneConf &conf, const QString &uf,
                          const vx::Clock &clock = vx::SystemClock::instance());

} // namespace vx::dfe
