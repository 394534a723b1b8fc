#pragma once

#include "boleto/engine/BankRules.h"

// More groups of the overrides a bank class declares (beside those of
// boleto/engine/BankRules.h), one for each part of the boleto a bank makes
// its own way, so that its class lists the parts it serves and what is
// really its own stands apart.

// The own number's maximum size, set by the bank from the wallet, the number
// or the agreement.
#define VX_BANCO_TAMANHO_DO_NOSSO_NUMERO                                                                               \
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,                              \
                                     const QString &convenio) const override;
// The barcode's free field and the fields the boleto shows.
#define VX_BANCO_CAMPO_LIVRE                                                                                           \
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;                                              \
    VX_BANCO_CAMPOS_DO_BOLETO
// The own number's check digit, with the free field and the shown fields.
#define VX_BANCO_NOSSO_NUMERO                                                                                          \
    QString CalcularDigitoVerificador(const Titulo &t) const override;                                                 \
    VX_BANCO_CAMPO_LIVRE
// The body of the check key a barcode carries, with the free field and the
// shown fields.
#define VX_BANCO_CHAVE_ASBACE                                                                                          \
    QString CorpoDaChaveASBACE(const Titulo &t) const override;                                                        \
    VX_BANCO_CAMPO_LIVRE
// The agency's and the account's check digits may be left empty.
#define VX_BANCO_DIGITOS_OPCIONAIS                                                                                     \
    void EhObrigatorioAgenciaDV() const override {}                                                                    \
    void EhObrigatorioContaDV() const override {}
// The own number's check digit and the body of the check key a barcode
// carries, with the free field and the shown fields.
#define VX_BANCO_NOSSO_NUMERO_E_CHAVE_ASBACE                                                                           \
    QString CalcularDigitoVerificador(const Titulo &t) const override;                                                 \
    VX_BANCO_CHAVE_ASBACE
// Both remittance layouts, each with its header and its detail records.
#define VX_BANCO_REMESSAS                                                                                              \
    VX_BANCO_REMESSA_240                                                                                               \
    VX_BANCO_REMESSA_400
// The shown fields and a CNAB 400 detail of the bank's own under the default
// header, as the banks lending against receivables write it.
#define VX_BANCO_CAMPOS_E_DETALHE_400                                                                                  \
    VX_BANCO_CAMPOS_DO_BOLETO                                                                                          \
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
