#pragma once

#include "boleto/engine/Tipos.h"
#include "core/util/RecordLayout.h"

#include <QString>

#include <initializer_list>

namespace vx::boleto {

class CalcDigito;
class Cedente;
class Remessa;
class Titulo;
struct Sacado;

// Small rules several bank classes share when they fill their records.

// The payer's CEP as the eight digits a record holds: a CEP typed with its
// hyphen ("29000-000") keeps all its digits instead of losing the last one
// to the field's width. More than eight digits is refused, naming the title.
QString cepDoRegistro(const QString &cep, const Titulo &t);

// The payer's fields of a detail record as most banks take them, each as
// typed: the CPF's or CNPJ's digits, the name, the street with its number
// and complement, the district, `cep` as the bank's record holds it, the
// city and the state.
void inserirSacado(Valores &v, const Sacado &s, const QString &cep);
// The same with the street line as the bank composes it (`endereco`).
void inserirSacado(Valores &v, const Sacado &s, const QString &endereco, const QString &cep);
// The same with the district and the city trimmed.
void inserirSacadoAparado(Valores &v, const Sacado &s, const QString &endereco, const QString &cep);
// The payer's fields of the CNAB 400 details that take no accents: type
// "01" for a person and "02" otherwise, the CPF's or CNPJ's digits, then
// name, street with number and complement, district, city and state with
// accents folded, and the CEP of the record (cepDoRegistro).
void inserirSacadoSemAcentos(Valores &v, const Sacado &s, const Titulo &t);

// The payer's fields as inserirSacado writes them, with the CEP in two
// fields: its first five digits and its last three ("sufixo_cep_sacado").
void inserirSacadoCepEmDuasPartes(Valores &v, const Sacado &s, const QString &endereco, const QString &cep);
// The same with the name, the district and the city trimmed.
void inserirSacadoAparadoCepEmDuasPartes(Valores &v, const Sacado &s, const QString &endereco, const QString &cep);

// The beneficiary's inscription in a CNAB 400 detail: type "01" for a
// person and "02" otherwise, and the CPF's or CNPJ's digits.
void inserirInscricaoDoCedente(Valores &v, const Cedente &c);
// The beneficiary's agency and account in a detail record: agency and
// account as their digits, the account's check digit as typed.
void inserirContaDoCedente(Valores &v, const Cedente &c);
// The same with the agency's check digit as typed.
void inserirContaDoCedenteComDigitoDaAgencia(Valores &v, const Cedente &c);
// Agency and account as typed, each check digit its first character or "0".
void inserirContaComoDigitada(Valores &v, const Cedente &c);

// The beneficiary's name and address in a detail record: name, street with
// number and complement, city, state and the CEP's digits.
void inserirEnderecoDoCedente(Valores &v, const Cedente &c);

// A day count in a field of `largura` digits; a count that does not fit
// (100 days in a two-digit field) or a negative one is refused, naming
// the title and the field, instead of being cut.
QString diasDoCampo(qint64 dias, int largura, const QString &campo, const Titulo &t);

// The two instruction codes of a CNAB 400 detail, or "P6" and the days to
// a protest date after the due date (the state banks' rule).
QString instrucoesOuProtestoP6(const Titulo &t);

// The guarantor's type in a CNAB 400 detail: "0" without a CPF or CNPJ,
// else "1", "2" or "9".
QString tipoDoAvalista400(const Titulo &t);

// The remainder of modulo 11 over `documento` with the weights running from
// 9 down to 2 from the right, then again from 9: the cooperatives whose own
// number digit is the remainder itself.
int restoModulo11De9a2(CalcDigito &m, const QString &documento);

// Modulo 11 from the right with weights 2 up to `pesoMaximo`, then again
// from 2, a character other than a digit weighing nothing; remainders 0
// and 1 give 0.
int digitoModulo11Ate(const QString &texto, int pesoMaximo);

// The title's wallet read as a number; a wallet that is not one stops the
// title, naming it and the bank (`doBanco`: "do Ailos", "da CrediSIS").
int carteiraNumerica(const Titulo &t, const QString &doBanco);

// The payer's type in the CNAB 400 details of the cooperatives: "01" for a
// person, "02" for a company, "00" for anything else.
QString tipoDoPagador400(Pessoa pessoa);


// The FEBRABAN species list, "CH" 01 to "CPR" 25: the code of a species
// among the first `quantas` of the list, "99" for any other. Compared as
// written, or without regard to case.
QString especieFebraban(const QString &especie, int quantas, bool semCaixa = false);

// A bank's movement codes: the occurrence and its code in each layout.
struct CodigoDeMovimento
{
    TipoOcorrencia tipo;
    const char *c240;
    const char *c400;
};
// The code of `tipo` for the layout, "01" for an occurrence not listed.
QString codigoDeMovimento(std::initializer_list<CodigoDeMovimento> tabela, TipoOcorrencia tipo, LayoutRemessa layout);

// The CNAB 400 movement codes that several banks share.
QString movimento400Comum(TipoOcorrencia tipo);

// A code that fills a two-position field as it stands (a species written
// unchanged, the payer's UF): another length would shift the record, so it
// is refused naming the field and the title.
QString doisCaracteres(const QString &valor, const QString &campo, const Titulo &t);

// The code of a species in a bank's list ("DM=01 NP=02 ..."), compared as
// written or without regard to case; a species the list lacks is written as
// typed (doisCaracteres: another length is refused by name).
QString especieDaLista(const QString &lista, const Titulo &t, bool semCaixa = false);

// The invoices of the banks that lend against them.
// The access key of the title's first invoice, 44 digits, for the details
// that carry it after position 400; empty without invoices. A key of
// another length or with other characters is refused, naming the title.
QString chaveDaPrimeiraNota(const Titulo &t);
// The title's invoices, three to a type-4 record ("notas": number, value,
// issue date and key of each, an absent slot blank and zeros), appended to
// the run in list order; nothing without invoices.
void acrescentarNotas400(const Titulo &t, Remessa &r);
// Message lines `primeira` (0-based) onwards, at most `quantas`, each cut or
// blank-filled to 69 characters, one after the other: the text of a "20"
// record ("mensagem69").
QString mensagensDe69(const QStringList &linhas, int primeira, int quantas);
// That record appended to the run when the title has a line there.
void acrescentarMensagem69(const Titulo &t, Remessa &r, const QStringList &linhas, int primeira, int quantas);
// The guarantor record ("avalista", type 5: inscription, document, address)
// with the bank's inscription code, accents folded where the bank asks.
void acrescentarAvalista400(const Titulo &t, Remessa &r, const QString &tipoDeInscricao, bool semAcentos);

} // namespace vx::boleto
