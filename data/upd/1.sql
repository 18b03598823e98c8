The payment-order archive keeps the currency of the own firm's account, as the orders do.
A database made with the column already has it: the block adds it only where it is missing.

###
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'ARC_PDT' AND RDB$FIELD_NAME = 'A_MF_CURRENCY')) THEN
    EXECUTE STATEMENT 'ALTER TABLE ARC_PDT ADD A_MF_CURRENCY VARCHAR(5)';
END
---
